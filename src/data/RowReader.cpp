/*
 * Steps through one query's rows with a SQLite statement of its own when the database yields a
 * library handle, else with a QSqlQuery; the general accessors branch on m_statement. addRowTo can
 * copy the current row's kinds, numbers and byte pointers into m_kept, and kindOf, textBytes,
 * integerAt and realAt then answer from that copy until next() moves on and drops it.
 */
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
    // Without a library handle the query runs at once through Database::exec with its values, and
    // the column names come from the result's record.
    sqlite3* handle = sqliteHandle(db);
    if (!handle) {
        m_query.emplace(db.exec(sql, values));
        const QSqlRecord record = m_query->record();
        for (int c = 0; c < record.count(); ++c)
            m_names << record.fieldName(c);
        return;
    }
    // A constructor that throws runs no destructor, so a failed bind finalizes the statement here,
    // after the error has been read from the connection.
    m_statement = sqlitePrepare(handle, sql);
    // Parameters are numbered from 1, so values[0] binds to the first one.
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
    // The kept copy belongs to the row being left and must not answer for the next one.
    m_rowKept = false;
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW: return true;
    case SQLITE_DONE: return false;
    default: throw sqliteError(sqlite3_db_handle(m_statement));
    }
}

int RowReader::column(const QString& name) const
{
    // A linear search ignoring case; of two names that differ only in case, the first wins.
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
    // Integers are written from the 64-bit value, so a stored 7 reads "7", never "7.0".
    case SQLITE_INTEGER: return QString::number(integerAt(column));
    case SQLITE_FLOAT: return numberText(realAt(column));
    default: {
        const auto [bytes, size] = textBytes(column);
        // An empty text stays a text (not null), as Qt reads it.
        return size == 0 ? QStringLiteral("") : QString::fromUtf8(bytes, size);
    }
    }
}

namespace {

// The text holds exactly these bytes of plain ASCII.
bool holdsAscii(const QString& text, const char* bytes, qsizetype size)
{
    // Compares code units with bytes and fails on any byte from 0x80 up, so non-ASCII text never
    // counts as held; "12" against bytes "12" holds.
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
        // Null and empty compare equal as QStrings, so the null test keeps SQL NULL apart from an
        // empty text.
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
        // Any 64-bit integer needs at most 20 characters with its sign, so 24 leaves to_chars room
        // and it cannot fail.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, integerAt(column)).ptr;
        // Rebuilt only when different: a row repeating 12 keeps the previous QString, while 120
        // replaces it.
        if (text.isNull() || !holdsAscii(text, digits, end - digits))
            text = QString::fromLatin1(digits, end - digits);
        return;
    }
    case SQLITE_FLOAT: {
        QString value = numberText(realAt(column));
        if (value != text)
            text = std::move(value);
        return;
    }
    default: {
        const auto [bytes, size] = textBytes(column);
        if (size == 0) {
            // An empty text stays a text (not null), as Qt reads it.
            if (text.isNull() || !text.isEmpty())
                text = QStringLiteral("");
        } else if (text.isNull() || !holdsAscii(text, bytes, size)) {
            // Non-ASCII bytes always decode afresh, since holdsAscii never reports them as held.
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
    case SQLITE_INTEGER: return double(integerAt(column));
    case SQLITE_FLOAT: return realAt(column);
    default: return text(column).toDouble(); // as Qt reads a text: 0 unless it is all a number
    }
}

QVariant RowReader::value(int column) const
{
    if (!m_statement)
        return m_query->value(column);
    switch (kindOf(column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return qint64(integerAt(column));
    case SQLITE_FLOAT: return realAt(column);
    case SQLITE_BLOB: {
        const auto [bytes, size] = textBytes(column);
        return QByteArray(bytes, size);
    }
    default: return text(column);
    }
}

RowReader::Stored RowReader::stored(int column) const
{
    // No QSqlQuery branch here or in the three below: callers must check readsEngineValues()
    // first.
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
    return integerAt(column);
}

double RowReader::real(int column) const
{
    return realAt(column);
}

QByteArrayView RowReader::utf8(int column) const
{
    const auto [bytes, size] = textBytes(column);
    // A null pointer from the library becomes an empty view on a literal, so the data is never
    // null.
    return bytes ? QByteArrayView(bytes, size) : QByteArrayView("", 0);
}

void RowReader::addRowTo(ValueHash& hash) const
{
    // On the QSqlQuery path nothing is added and no copy is kept.
    if (!m_statement)
        return;
    const int count = sqlite3_column_count(m_statement);
    // Sized to the column count each time; with next() clearing m_rowKept, a stale entry is never
    // read.
    m_kept.resize(count);
    for (int c = 0; c < count; ++c) {
        // One call into the statement per value, then the value itself: a
        // statement's values read this way are safe for the one thread that
        // uses the connection, which is the only way this program uses one.
        sqlite3_value* value = sqlite3_column_value(m_statement, c);
        Kept& k = m_kept[c];
        k.kind = sqlite3_value_type(value);
        switch (k.kind) {
        case SQLITE_NULL: hash.addNull(); break;
        case SQLITE_INTEGER: hash.addInteger(k.integer = sqlite3_value_int64(value)); break;
        case SQLITE_FLOAT: hash.addReal(k.real = sqlite3_value_double(value)); break;
        case SQLITE_BLOB:
            k.bytes = static_cast<const char*>(sqlite3_value_blob(value));
            k.size = sqlite3_value_bytes(value);
            hash.addBlob(k.bytes, k.size);
            break;
        default:
            // The text pointer is taken before its size, since producing the text may convert the
            // value and change its byte count.
            k.bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
            k.size = sqlite3_value_bytes(value);
            hash.addText(k.bytes, k.size);
        }
    }
    m_rowKept = true;
}

int RowReader::kindOf(int column) const
{
    return m_rowKept ? m_kept[column].kind : sqlite3_column_type(m_statement, column);
}

// A number asked for as text is converted by the engine.
std::pair<const char*, int> RowReader::textBytes(int column) const
{
    const int kind = kindOf(column);
    // Kept bytes serve only kept text or blobs; a kept number asked for as text falls through to
    // the engine's conversion.
    if (m_rowKept && (kind == SQLITE_TEXT || kind == SQLITE_BLOB))
        return {m_kept[column].bytes, m_kept[column].size};
    const char* bytes = kind == SQLITE_BLOB ? static_cast<const char*>(sqlite3_column_blob(m_statement, column))
                                            : reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return {bytes, sqlite3_column_bytes(m_statement, column)};
}

std::int64_t RowReader::integerAt(int column) const
{
    // Any kind but a kept integer asks the engine, which converts the stored value to an integer.
    return m_rowKept && m_kept[column].kind == SQLITE_INTEGER ? m_kept[column].integer : sqlite3_column_int64(m_statement, column);
}

double RowReader::realAt(int column) const
{
    return m_rowKept && m_kept[column].kind == SQLITE_FLOAT ? m_kept[column].real : sqlite3_column_double(m_statement, column);
}

} // namespace cv
