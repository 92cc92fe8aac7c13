#pragma once
// The SQLite library's own handles behind a Qt connection, for the few paths
// where Qt's driver costs more than the work (bulk inserts, long reads):
// Qt turns every value into a QVariant and binds by a placeholder name made
// per value.
#include "data/DbError.h"

#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace cv {

class Database;

// The connection's sqlite3 handle; null when the database is not a SQLite file.
sqlite3* sqliteHandle(const Database& db);

// The library's last error on that connection, as the program reports errors.
DbError sqliteError(sqlite3* db);

// A prepared statement of that text; throws DbError with the library's message.
sqlite3_stmt* sqlitePrepare(sqlite3* db, const QString& sql);

// The text's bytes into `bytes` when it is all ASCII (nearly every text of a
// bar list), without Qt's converter; false otherwise.
bool asciiBytes(const QString& text, QByteArray& bytes);

// Binds a value as Qt's SQLite driver binds it (text, whole numbers,
// doubles, bytes, null), so both store the same.
int sqliteBind(sqlite3_stmt* statement, int index, const QVariant& value);

} // namespace cv
