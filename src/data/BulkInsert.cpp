#include "data/BulkInsert.h"

#include "data/Database.h"
#include "data/SqliteHandle.h"

#include <QSqlError>
#include <sqlite3.h>

namespace cv {


BulkInsert::BulkInsert(const Database& db, const QString& sql)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("La base de datos no está abierta"), QStringLiteral("3704"));
    if (sqlite3* handle = sqliteHandle(db)) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK) {
            const DbError error = sqliteError(handle);
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
            throw error;
        }
        return;
    }
    m_query = QSqlQuery(db.handle());
    if (!m_query.prepare(sql))
        throw DbError::from(m_query.lastError());
}

BulkInsert::~BulkInsert()
{
    sqlite3_finalize(m_statement);
}

void BulkInsert::insert(const QVariantList& values)
{
    if (!m_statement) {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values[i]);
        if (!m_query.exec())
            throw DbError::from(m_query.lastError());
        return;
    }
    sqlite3_reset(m_statement);
    const int count = sqlite3_bind_parameter_count(m_statement);
    if (count != values.size())
        throw DbError::from(QSqlError(QString(), QStringLiteral("Parameter count mismatch"), QSqlError::StatementError));
    for (int i = 0; i < count; ++i)
        if (sqliteBind(m_statement, i + 1, values[i]) != SQLITE_OK)
            throw sqliteError(sqlite3_db_handle(m_statement));
    if (sqlite3_step(m_statement) != SQLITE_DONE) {
        const DbError error = sqliteError(sqlite3_db_handle(m_statement));
        sqlite3_reset(m_statement);
        throw error;
    }
}

} // namespace cv
