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
        m_statement = sqlitePrepare(handle, sql);
        m_texts.resize(sqlite3_bind_parameter_count(m_statement));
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
    sqlite3_reset(m_statement);
}

void BulkInsert::keepForDriver(int index, const QVariant& value)
{
    m_row.resize(std::max<qsizetype>(m_row.size(), index + 1));
    m_row[index] = value;
}

void BulkInsert::bindNull(int index)
{
    if (!m_statement) {
        keepForDriver(index, QVariant());
    } else if (sqlite3_bind_null(m_statement, index + 1) != SQLITE_OK) {
        throw sqliteError(sqlite3_db_handle(m_statement));
    }
}

void BulkInsert::bindNumber(int index, double value)
{
    if (!m_statement) {
        keepForDriver(index, value);
    } else if (sqlite3_bind_double(m_statement, index + 1, value) != SQLITE_OK) {
        throw sqliteError(sqlite3_db_handle(m_statement));
    }
}

void BulkInsert::bindText(int index, const QString& text)
{
    if (!m_statement) {
        keepForDriver(index, text);
        return;
    }
    if (text.isNull()) {
        bindNull(index);
        return;
    }
    QByteArray& bytes = m_texts.at(index);
    if (!asciiBytes(text, bytes)) {
        // Beyond ASCII: Qt's converter, and a text with half a character
        // goes the way every other value goes (see sqliteBind).
        if (!text.isValidUtf16()) {
            if (sqliteBind(m_statement, index + 1, text) != SQLITE_OK)
                throw sqliteError(sqlite3_db_handle(m_statement));
            return;
        }
        bytes = text.toUtf8();
    }
    if (sqlite3_bind_text(m_statement, index + 1, bytes.constData(), int(bytes.size()), SQLITE_STATIC) != SQLITE_OK)
        throw sqliteError(sqlite3_db_handle(m_statement));
}

void BulkInsert::bindInteger(int index, qint64 value)
{
    if (!m_statement) {
        keepForDriver(index, value);
    } else if (sqlite3_bind_int64(m_statement, index + 1, value) != SQLITE_OK) {
        throw sqliteError(sqlite3_db_handle(m_statement));
    }
}

void BulkInsert::bindUtf8(int index, QByteArrayView bytes)
{
    // A null pointer would bind a null: an empty text stays a text.
    const char* data = bytes.data() ? bytes.data() : "";
    if (!m_statement) {
        keepForDriver(index, QString::fromUtf8(data, bytes.size()));
        return;
    }
    if (sqlite3_bind_text(m_statement, index + 1, data, int(bytes.size()), SQLITE_STATIC) != SQLITE_OK)
        throw sqliteError(sqlite3_db_handle(m_statement));
}

void BulkInsert::bindValue(int index, const QVariant& value)
{
    if (!m_statement) {
        keepForDriver(index, value);
    } else if (sqliteBind(m_statement, index + 1, value) != SQLITE_OK) {
        throw sqliteError(sqlite3_db_handle(m_statement));
    }
}

void BulkInsert::insertBound()
{
    if (!m_statement) {
        insert(m_row);
        m_row.clear();
        return;
    }
    if (sqlite3_step(m_statement) != SQLITE_DONE) {
        const DbError error = sqliteError(sqlite3_db_handle(m_statement));
        sqlite3_reset(m_statement);
        throw error;
    }
    sqlite3_reset(m_statement); // ready for the next row's values
}

} // namespace cv
