#pragma once
// Loads the catalogue that comes with a new main database from the seed
// files built into the program (resources/catalogue/<Table>.csv): first line
// the column names, an empty field is NULL, numbers with a period.
#include <QString>
#include <QStringList>

namespace cv {

class Database;

namespace CatalogueSeed {

// The tables filled from seed files, in load order.
QStringList tables();
// Loads every seed file into `db` inside one transaction; throws DbError
// naming the file and line when a file does not match its table.
void load(const Database& db);
// The same inside the caller's transaction.
void loadWithin(const Database& db);
// Loads one CSV text into `table` (no transaction of its own); returns the row count.
int loadTable(const Database& db, const QString& table, const QString& csvText, const QString& sourceName);

} // namespace CatalogueSeed
} // namespace cv
