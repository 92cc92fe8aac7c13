#pragma once
// The one description of every table of the system's databases, with the
// column orders that positional inserts between databases rely on
// (Empresas 17, Obras 41, Lista 14, ContactosObras 8, DigitaDMallas 33).
#include <QString>
#include <QStringList>
#include <vector>

namespace cv {

class Database;

enum class ColumnKind { Text, Number, Date };

struct ColumnDef {
    QString name;
    ColumnKind kind;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;

    QStringList columnNames() const;
    const ColumnDef* column(const QString& name) const; // case-insensitive
};

namespace Schema {

// Every table of the main database, catalogue tables first.
const std::vector<TableDef>& mainTables();
// The eight tables of an exchange database, in the order they are filled.
const std::vector<TableDef>& exchangeTables();
const TableDef* mainTable(const QString& name);
const TableDef* exchangeTable(const QString& name);

// Creates the tables and indexes in an empty database (one transaction).
void createMain(const Database& db);
void createExchange(const Database& db);
// The main tables inside the caller's transaction (a server's set-up or
// migration that must leave nothing behind when it fails).
void createMainWithin(const Database& db);
// On a server: the session's own scratch tables (the mark register), made
// at each connection and gone with it.
void createSessionTables(const Database& db);
// True when every shared table of the main database is present.
bool holdsMainSchema(const Database& db);

} // namespace Schema
} // namespace cv
