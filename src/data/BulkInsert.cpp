#include "data/BulkInsert.h"

#include "data/Database.h"
#include "data/SqliteHandle.h"

#include <QSqlError>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace cv {


BulkInsert::BulkInsert(const Database& db, const QString& sql)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("La base de datos no está abierta"), QStringLiteral("3704"));
    if (sqlite3* handle = sqliteHandle(db)) {
        m_statement = sqlitePrepare(handle, sql);
        const int count = sqlite3_bind_parameter_count(m_statement);
        m_texts.resize(count);
        m_held.assign(count, Held::Other);
        m_heldTexts.resize(count);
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
    m_held.assign(count, Held::Other);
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
    } else if (m_held.at(index) != Held::Null) {
        m_held[index] = Held::Other; // until the engine took it
        if (sqlite3_bind_null(m_statement, index + 1) != SQLITE_OK)
            throw sqliteError(sqlite3_db_handle(m_statement));
        m_held[index] = Held::Null;
    }
    keepBound(index, {Bound::Null});
}

void BulkInsert::bindNumber(int index, double value)
{
    heldNoLonger(index);
    if (!m_statement) {
        keepForDriver(index, value);
    } else if (sqlite3_bind_double(m_statement, index + 1, value) != SQLITE_OK) {
        throw sqliteError(sqlite3_db_handle(m_statement));
    }
    keepBound(index, {Bound::Real, value});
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
    if (m_held[index] == Held::Text && m_heldTexts[index] == text) {
        keepBound(index, {Bound::Text, 0, 0, bytes.constData(), int(bytes.size())});
        return;
    }
    m_held[index] = Held::Other; // until the engine took it
    if (!asciiBytes(text, bytes)) {
        // Beyond ASCII: Qt's converter, and a text with half a character
        // goes the way every other value goes (see sqliteBind).
        if (!text.isValidUtf16()) {
            if (sqliteBind(m_statement, index + 1, text) != SQLITE_OK)
                throw sqliteError(sqlite3_db_handle(m_statement));
            keepBound(index, {Bound::Unknown});
            return;
        }
        bytes = text.toUtf8();
    }
    if (sqlite3_bind_text(m_statement, index + 1, bytes.constData(), int(bytes.size()), SQLITE_STATIC) != SQLITE_OK)
        throw sqliteError(sqlite3_db_handle(m_statement));
    m_held[index] = Held::Text;
    m_heldTexts[index] = text;
    keepBound(index, {Bound::Text, 0, 0, bytes.constData(), int(bytes.size())});
}

void BulkInsert::bindInteger(int index, qint64 value)
{
    heldNoLonger(index);
    if (!m_statement) {
        keepForDriver(index, value);
    } else if (sqlite3_bind_int64(m_statement, index + 1, value) != SQLITE_OK) {
        throw sqliteError(sqlite3_db_handle(m_statement));
    }
    keepBound(index, {Bound::Integer, 0, value});
}

void BulkInsert::bindUtf8(int index, QByteArrayView bytes)
{
    heldNoLonger(index);
    // A null pointer would bind a null: an empty text stays a text.
    const char* data = bytes.data() ? bytes.data() : "";
    if (!m_statement) {
        keepForDriver(index, QString::fromUtf8(data, bytes.size()));
        return;
    }
    if (sqlite3_bind_text(m_statement, index + 1, data, int(bytes.size()), SQLITE_STATIC) != SQLITE_OK)
        throw sqliteError(sqlite3_db_handle(m_statement));
    keepBound(index, {Bound::Text, 0, 0, data, int(bytes.size())});
}

void BulkInsert::bindValue(int index, const QVariant& value)
{
    heldNoLonger(index);
    if (!m_statement) {
        keepForDriver(index, value);
    } else if (sqliteBind(m_statement, index + 1, value) != SQLITE_OK) {
        throw sqliteError(sqlite3_db_handle(m_statement));
    }
    keepBound(index, {Bound::Unknown});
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
    if (m_rowsHash)
        hashRow();
}

namespace {

// How a column converts what it stores, by its declared type (SQLite's
// rules, in their order): Integer, Text, Blob (none), Real, Numeric.
char affinityOf(QByteArray declared)
{
    declared = declared.toUpper();
    if (declared.contains("INT"))
        return 'I';
    if (declared.contains("CHAR") || declared.contains("CLOB") || declared.contains("TEXT"))
        return 'T';
    if (declared.contains("BLOB") || declared.isEmpty())
        return 'B';
    if (declared.contains("REAL") || declared.contains("FLOA") || declared.contains("DOUB"))
        return 'R';
    return 'N';
}

} // namespace

void BulkInsert::hashRowsAs(const Database& db, const QString& table, const QStringList& columns)
{
    m_rowsHash.reset();
    m_storedColumns.clear();
    sqlite3* file = sqliteHandle(db);
    if (!m_statement || !file || columns.size() != qsizetype(m_texts.size()))
        return;
    sqlite3_stmt* info = sqlitePrepare(file, QStringLiteral("Select name, type, dflt_value Is Null From pragma_table_info(?1, 'main') Order By cid"));
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(info, 1, name.constData(), int(name.size()), SQLITE_STATIC);
    bool certain = true;
    while (sqlite3_step(info) == SQLITE_ROW) {
        const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
        StoredColumn stored{-1, affinityOf(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)))};
        for (int i = 0; i < columns.size() && stored.value < 0; ++i)
            if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
                stored.value = i;
        // A column left out takes its default, which is not worked out here.
        if (stored.value < 0 && sqlite3_column_int(info, 2) == 0)
            certain = false;
        m_storedColumns.push_back(stored);
    }
    sqlite3_finalize(info);
    if (!certain || m_storedColumns.empty())
        return;
    m_bound.assign(m_texts.size(), Bound{});
    m_rowsHash.emplace();
}

// The row as the file keeps it: a number in a numeric column is stored whole
// when it is whole (and read back as an integer, or as a real in a real
// column), a NaN as null; a text in a text column as it is. A text in a numeric column or a number in a text
// column would be converted by rules not repeated here: the hash is then
// unknown.
void BulkInsert::hashRow()
{
    ValueHash hash;
    for (const StoredColumn& column : m_storedColumns) {
        const Bound b = column.value < 0 ? Bound{Bound::Null} : m_bound[column.value];
        const bool numeric = column.affinity == 'N' || column.affinity == 'I' || column.affinity == 'R';
        switch (b.kind) {
        case Bound::Null: hash.addNull(); continue;
        case Bound::Real:
            if (std::isnan(b.real)) {
                hash.addNull();
                continue;
            }
            if (column.affinity == 'T')
                break;
            // A whole number within the integers' range (its ends excluded) is
            // stored as an integer; a real column reads it back as a real.
            if (numeric && b.real >= -9223372036854775808.0 && b.real < 9223372036854775808.0
                && b.real == double(qint64(b.real)) && qint64(b.real) != std::numeric_limits<qint64>::min()) {
                if (column.affinity == 'R')
                    hash.addReal(double(qint64(b.real)));
                else
                    hash.addInteger(qint64(b.real));
            } else {
                hash.addReal(b.real);
            }
            continue;
        case Bound::Integer:
            if (column.affinity == 'T')
                break;
            if (column.affinity == 'R')
                hash.addReal(double(b.integer));
            else
                hash.addInteger(b.integer);
            continue;
        case Bound::Text:
            if (column.affinity != 'T' && column.affinity != 'B')
                break;
            hash.addText(b.bytes, size_t(b.size));
            continue;
        case Bound::Unknown: break;
        }
        m_rowsHash.reset();
        return;
    }
    m_rowsHash->add(hash);
}

} // namespace cv
