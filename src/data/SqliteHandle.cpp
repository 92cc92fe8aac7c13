#include "data/SqliteHandle.h"

#include "data/Database.h"
#include "data/UserText.h"

#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace cv {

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

DbError sqliteError(sqlite3* db)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    return DbError::from(QSqlError(QString(), text, QSqlError::StatementError, QString::number(sqlite3_errcode(db))));
}

sqlite3_stmt* sqlitePrepare(sqlite3* db, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        const DbError error = sqliteError(db);
        sqlite3_finalize(statement);
        throw error;
    }
    return statement;
}

bool asciiBytes(const QString& text, QByteArray& bytes)
{
    const qsizetype size = text.size();
    bytes.resize(size);
    const QChar* in = text.constData();
    char* out = bytes.data();
    for (qsizetype i = 0; i < size; ++i) {
        if (in[i].unicode() >= 0x80)
            return false;
        out[i] = char(in[i].unicode());
    }
    return true;
}

int sqliteBind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        // Read in place; ASCII (nearly every text here) needs no converter.
        const QString& text = *static_cast<const QString*>(value.constData());
        if (text.isNull()) // a null text is a null, as Qt's driver binds it
            return sqlite3_bind_null(statement, index);
        thread_local QByteArray bytes;
        if (asciiBytes(text, bytes))
            return sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    if (value.isNull())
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

} // namespace cv
