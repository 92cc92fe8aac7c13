#include "data/BulkInsert.h"

#include "data/Database.h"
#include "data/UserText.h"

#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace cv {

namespace {
sqlite3* sqliteHandle(const Database& db)
{
    const QSqlDatabase connection = db.handle();
    if (!connection.isValid() || connection.driverName() != u"QSQLITE")
        return nullptr;
    const QVariant handle = connection.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

DbError engineError(sqlite3* db)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    return DbError::from(QSqlError(QString(), text, QSqlError::StatementError, QString::number(sqlite3_errcode(db))));
}

int bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // A null text is a null, as Qt's driver binds it.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull()))
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short: return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        // Half a character would reach the file as bytes no reader decodes.
        const QString text = value.toString();
        const QByteArray utf8 = text.isValidUtf16() ? text.toUtf8() : wellFormed(text).toUtf8();
        return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}
} // namespace

BulkInsert::BulkInsert(const Database& db, const QString& sql)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("La base de datos no está abierta"), QStringLiteral("3704"));
    if (sqlite3* handle = sqliteHandle(db)) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK) {
            const DbError error = engineError(handle);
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
        if (bind(m_statement, i + 1, values[i]) != SQLITE_OK)
            throw engineError(sqlite3_db_handle(m_statement));
    if (sqlite3_step(m_statement) != SQLITE_DONE) {
        const DbError error = engineError(sqlite3_db_handle(m_statement));
        sqlite3_reset(m_statement);
        throw error;
    }
}

} // namespace cv
