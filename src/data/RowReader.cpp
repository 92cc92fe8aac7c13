#include "data/RowReader.h"

#include "data/Database.h"
#include "data/SqliteHandle.h"
#include "data/ValueHash.h"
#include "data/ValueText.h"

#include <QSqlRecord>
#include <charconv>
#include <cstring>
#include <sqlite3.h>

namespace cv {

RowReader::RowReader(const Database& db, const QString& sql, const QVariantList& values)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("La base de datos no está abierta"), QStringLiteral("3704"));
    sqlite3* handle = sqliteHandle(db);
    if (!handle) {
        m_query.emplace(db.exec(sql, values));
        const QSqlRecord record = m_query->record();
        for (int c = 0; c < record.count(); ++c)
            m_names << record.fieldName(c);
        return;
    }
    m_statement = sqlitePrepare(handle, sql);
    for (int i = 0; i < values.size(); ++i)
        if (sqliteBind(m_statement, i + 1, values[i]) != SQLITE_OK) {
            const DbError error = sqliteError(handle);
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
            throw error;
        }
    for (int c = 0; c < sqlite3_column_count(m_statement); ++c)
        m_names << QString::fromUtf8(sqlite3_column_name(m_statement, c));
}

RowReader::~RowReader()
{
    sqlite3_finalize(m_statement);
}

bool RowReader::next()
{
    if (!m_statement)
        return m_query->next();
    m_kindsKept = false;
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW: return true;
    case SQLITE_DONE: return false;
    default: throw sqliteError(sqlite3_db_handle(m_statement));
    }
}

int RowReader::column(const QString& name) const
{
    for (int c = 0; c < m_names.size(); ++c)
        if (m_names[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool RowReader::isNull(int column) const
{
    if (!m_statement)
        return m_query->value(column).isNull();
    return kindOf(column) == SQLITE_NULL;
}

QString RowReader::text(int column) const
{
    if (!m_statement) {
        const QVariant v = m_query->value(column);
        return v.isNull() ? QString() : (v.typeId() == QMetaType::Double ? numberText(v.toDouble()) : v.toString());
    }
    switch (kindOf(column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT: return numberText(sqlite3_column_double(m_statement, column));
    default: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        const int size = sqlite3_column_bytes(m_statement, column);
        // An empty text stays a text (not null), as Qt reads it.
        return size == 0 ? QStringLiteral("") : QString::fromUtf8(bytes, size);
    }
    }
}

namespace {

// The text holds exactly these bytes of plain ASCII.
bool holdsAscii(const QString& text, const char* bytes, qsizetype size)
{
    if (text.size() != size)
        return false;
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < size; ++i)
        if (chars[i].unicode() != static_cast<unsigned char>(bytes[i]) || static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

} // namespace

void RowReader::textInto(int column, QString& text) const
{
    if (!m_statement) {
        QString value = this->text(column);
        if (value.isNull() != text.isNull() || value != text)
            text = std::move(value);
        return;
    }
    switch (kindOf(column)) {
    case SQLITE_NULL:
        if (!text.isNull())
            text = QString();
        return;
    case SQLITE_INTEGER: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(m_statement, column)).ptr;
        if (text.isNull() || !holdsAscii(text, digits, end - digits))
            text = QString::fromLatin1(digits, end - digits);
        return;
    }
    case SQLITE_FLOAT: {
        QString value = numberText(sqlite3_column_double(m_statement, column));
        if (value != text)
            text = std::move(value);
        return;
    }
    default: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        const int size = sqlite3_column_bytes(m_statement, column);
        if (size == 0) {
            // An empty text stays a text (not null), as Qt reads it.
            if (text.isNull() || !text.isEmpty())
                text = QStringLiteral("");
        } else if (text.isNull() || !holdsAscii(text, bytes, size)) {
            text = QString::fromUtf8(bytes, size);
        }
        return;
    }
    }
}

double RowReader::number(int column) const
{
    if (!m_statement)
        return m_query->value(column).toDouble();
    switch (kindOf(column)) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_column_double(m_statement, column);
    default: return text(column).toDouble(); // as Qt reads a text: 0 unless it is all a number
    }
}

QVariant RowReader::value(int column) const
{
    if (!m_statement)
        return m_query->value(column);
    switch (kindOf(column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(m_statement, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)), sqlite3_column_bytes(m_statement, column));
    default: return text(column);
    }
}

RowReader::Stored RowReader::stored(int column) const
{
    switch (kindOf(column)) {
    case SQLITE_NULL: return Stored::Null;
    case SQLITE_INTEGER: return Stored::Integer;
    case SQLITE_FLOAT: return Stored::Real;
    case SQLITE_BLOB: return Stored::Blob;
    default: return Stored::Text;
    }
}

qint64 RowReader::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double RowReader::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QByteArrayView RowReader::utf8(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return bytes ? QByteArrayView(bytes, size) : QByteArrayView("", 0);
}

void RowReader::addRowTo(ValueHash& hash) const
{
    if (!m_statement)
        return;
    const int count = sqlite3_column_count(m_statement);
    m_kinds.resize(count);
    for (int c = 0; c < count; ++c) {
        const int kind = m_kinds[c] = sqlite3_column_type(m_statement, c);
        switch (kind) {
        case SQLITE_NULL: hash.addNull(); break;
        case SQLITE_INTEGER: hash.addInteger(sqlite3_column_int64(m_statement, c)); break;
        case SQLITE_FLOAT: hash.addReal(sqlite3_column_double(m_statement, c)); break;
        case SQLITE_BLOB: hash.addBlob(sqlite3_column_blob(m_statement, c), sqlite3_column_bytes(m_statement, c)); break;
        default:
            hash.addText(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, c)), sqlite3_column_bytes(m_statement, c));
        }
    }
    m_kindsKept = true;
}

int RowReader::kindOf(int column) const
{
    return m_kindsKept ? m_kinds[column] : sqlite3_column_type(m_statement, column);
}

} // namespace cv
