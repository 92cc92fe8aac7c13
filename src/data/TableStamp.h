#pragma once
// Whether anything can have written a table of a SQLite file since a moment,
// known without reading the table. Other connections' commits move the file's
// data version (as this connection sees it); this connection's own writes to
// the table are counted as they happen. Two equal stamps of one connection
// mean nobody wrote the table in between; unequal ones say nothing either way.
#include <QString>
#include <optional>

namespace cv {

class Database;

struct TableStamp {
    quint64 connection = 0; // which connection took it: a reopened file counts anew
    qint64 fileVersion = 0;
    quint64 ownWrites = 0;
    bool operator==(const TableStamp&) const = default;
};

// The table's stamp now; none on a server. Inside a write transaction that
// has written, nobody else can commit before it ends, so a stamp taken there
// still holds after the commit.
std::optional<TableStamp> tableStamp(const Database& db, const QString& table);

// This connection's writes to the table (rows inserted, updated or deleted,
// triggers' included) counted from some moment on: only differences mean
// anything. None on a server.
std::optional<quint64> ownWriteCount(const Database& db, const QString& table);

} // namespace cv
