// Database::run on a SQLite file, through the library's own statements.
#include "data/Database.h"
#include "data/SqliteHandle.h"

#include <sqlite3.h>

namespace cv {

int Database::runOnFile(sqlite3* file, const QString& sql, const QVariantList& values) const
{
    sqlite3_stmt* statement = m_keptWrites.value(sql);
    if (!statement)
        statement = *m_keptWrites.insert(sql, sqlitePrepare(file, dialectText(sql)));
    if (sqlite3_bind_parameter_count(statement) != values.size())
        throw DbError::from(QSqlError(QString(), QStringLiteral("Parameter count mismatch"), QSqlError::StatementError));
    for (int i = 0; i < values.size(); ++i)
        if (sqliteBind(statement, i + 1, values[i]) != SQLITE_OK)
            throw sqliteError(file);
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (result != SQLITE_DONE) {
        const DbError error = sqliteError(file);
        sqlite3_reset(statement);
        throw error;
    }
    // Reset at once: a statement left open would hold its read lock.
    sqlite3_reset(statement);
    return sqlite3_changes(file);
}

void Database::finalizeKeptWrites() const
{
    for (sqlite3_stmt* statement : std::as_const(m_keptWrites))
        sqlite3_finalize(statement);
    m_keptWrites.clear();
}

} // namespace cv
