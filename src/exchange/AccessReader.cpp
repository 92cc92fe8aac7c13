/*
 * Opens an Access file through mdbtools and hands its user tables, column types and rows to
 * callers as Qt values. The constructor opens the file and reads the table catalogue once into a
 * private Handle. Each call to columns or readRows builds a TableDef, which reads one table's
 * definition and frees it when the call ends. Text-like columns are bound to buffers that mdbtools
 * fills on every fetched row. Numbers, dates and yes/no fields are decoded straight from the
 * current page bytes at each column's value offset.
 */
#include "exchange/AccessReader.h"

#include <QDateTime>
#include <QFileInfo>

// mdbtools' header needs glib's types first.
#include <glib.h>
#include <mdbtools.h>

#include <cmath>
#include <cstring>

namespace cv {

namespace {

// Room for one bound text value (a memo may be longer; Access caps text at 255).
constexpr std::size_t BindSize = 64 * 1024;

// Maps an mdbtools column type to the SQLite column type used for the copy; any type not listed,
// such as OLE or binary, becomes BLOB.
QString sqlTypeOf(int type)
{
    switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX: return QStringLiteral("INTEGER");
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: return QStringLiteral("REAL");
    case MDB_DATETIME: return QStringLiteral("DATETIME");
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID: return QStringLiteral("TEXT");
    default: return QStringLiteral("BLOB");
    }
}

// Columns whose value mdbtools turns into text for us; the others are read
// from their bytes, so no locale can put a comma into a number.
bool boundAsText(int type)
{
    return type == MDB_TEXT || type == MDB_MEMO || type == MDB_REPID || type == MDB_NUMERIC;
}

// An Access date: days since 1899-12-30, the fraction the time of day (for
// days before that date the fraction still counts forward from midnight).
QDateTime accessDate(double value)
{
    // trunc rounds toward zero, so -1.25 splits into day -1 and fraction 0.25, the day before the
    // base date at 06:00, while 2.5 gives two days after it at 12:00.
    const double days = std::trunc(value);
    const double fraction = std::fabs(value - days);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    // The fraction is rounded to the nearest millisecond of the 86400000 in a day rather than cut,
    // so floating-point error cannot drop a time one millisecond short.
    const qint64 ms = std::llround(fraction * 86400000.0);
    // Wall-clock time as stored; UTC only so no daylight-saving gap moves it.
    return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(ms);
}

// Reads eight bytes little-endian, the byte at start+7 being the most significant: bytes 10 27
// followed by six zero bytes give 0x2710, that is 10000.
qint64 int64At(const unsigned char* buffer, int start)
{
    quint64 value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | buffer[start + i];
    return static_cast<qint64>(value);
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

// Owns the open mdbtools handle and the user table names, which are collected once in the
// constructor.
struct AccessReader::Handle {
    MdbHandle* mdb = nullptr;
    QStringList tables;
};

AccessReader::AccessReader(const QString& path) : m_handle(new Handle), m_path(path)
{
    // mdb_open takes a C string path, so the absolute path is passed in the local 8-bit encoding.
    const QByteArray file = QFileInfo(path).absoluteFilePath().toLocal8Bit();
    m_handle->mdb = mdb_open(file.constData(), MDB_NOFLAGS);
    // A throwing constructor never runs the destructor, so the handle is freed here before each
    // throw.
    if (!m_handle->mdb) {
        delete m_handle;
        m_handle = nullptr;
        throw DbError(QStringLiteral("El archivo %1 no es un archivo de Access que se pueda leer").arg(QFileInfo(path).fileName()));
    }
    // Sets how much mdbtools may write into each bound buffer; readRows allocates BindSize+1 bytes
    // so the terminator always fits.
    mdb_set_bind_size(m_handle->mdb, BindSize);
    if (!mdb_read_catalog(m_handle->mdb, MDB_TABLE)) {
        mdb_close(m_handle->mdb);
        delete m_handle;
        m_handle = nullptr;
        throw DbError(QStringLiteral("No se puede leer el catálogo del archivo de Access %1").arg(QFileInfo(path).fileName()));
    }
    // Only user tables are kept, so system catalogue tables are never listed; the order is the
    // catalogue's.
    for (unsigned int i = 0; i < m_handle->mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_handle->mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            m_handle->tables << text(entry->object_name);
    }
}

AccessReader::~AccessReader()
{
    if (m_handle) {
        mdb_close(m_handle->mdb);
        delete m_handle;
    }
}

int AccessReader::jetVersion() const
{
    // Any stored format version not listed returns 16.
    switch (m_handle->mdb->f->jet_version) {
    case MDB_VER_JET3: return 3;
    case MDB_VER_JET4: return 4;
    case MDB_VER_ACCDB_2007: return 12;
    case MDB_VER_ACCDB_2010: return 14;
    case MDB_VER_ACCDB_2013: return 15;
    default: return 16;
    }
}

QStringList AccessReader::tables() const { return m_handle->tables; }

namespace {

// A table definition with its columns read, freed with the object.
class TableDef {
public:
    // Throws DbError naming the file when the table is absent; when the columns cannot be read or
    // number more than MDB_MAX_COLS, the definition is freed first.
    TableDef(MdbHandle* mdb, const QString& name, const QString& file)
    {
        QByteArray utf8 = name.toUtf8();
        m_table = mdb_read_table_by_name(mdb, utf8.data(), MDB_TABLE);
        if (!m_table)
            throw DbError(QStringLiteral("El archivo %1 no tiene la tabla %2").arg(file, name));
        if (!mdb_read_columns(m_table) || m_table->num_cols > MDB_MAX_COLS) {
            mdb_free_tabledef(m_table);
            throw DbError(QStringLiteral("No se pueden leer las columnas de la tabla %1 del archivo %2").arg(name, file));
        }
    }
    ~TableDef() { mdb_free_tabledef(m_table); }
    // Copying is deleted so that one definition is never freed twice.
    TableDef(const TableDef&) = delete;
    TableDef& operator=(const TableDef&) = delete;

    MdbTableDef* get() const { return m_table; }
    MdbColumn* column(unsigned int i) const { return static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, i)); }

private:
    MdbTableDef* m_table = nullptr;
};

} // namespace

std::vector<AccessReader::Column> AccessReader::columns(const QString& table) const
{
    // The definition is read afresh on each call; nothing is cached between calls.
    TableDef def(m_handle->mdb, table, QFileInfo(m_path).fileName());
    std::vector<Column> result;
    for (unsigned int i = 0; i < def.get()->num_cols; ++i) {
        MdbColumn* c = def.column(i);
        result.push_back(Column{text(c->name), c->col_type, sqlTypeOf(c->col_type)});
    }
    return result;
}

void AccessReader::readRows(const QString& table, const std::function<bool(const QVariantList&)>& row) const
{
    MdbHandle* mdb = m_handle->mdb;
    TableDef def(mdb, table, QFileInfo(m_path).fileName());
    MdbTableDef* t = def.get();
    const unsigned int count = t->num_cols;
    // There is one buffer per column, but only text-bound columns get storage; the vector must
    // outlive the fetch loop because every mdb_fetch_row writes into these buffers.
    std::vector<std::vector<char>> buffers(count);
    for (unsigned int i = 0; i < count; ++i) {
        MdbColumn* c = def.column(i);
        if (boundAsText(c->col_type)) {
            buffers[i].assign(BindSize + 1, '\0');
            // mdbtools numbers bound columns from 1, hence i + 1.
            mdb_bind_column(t, static_cast<int>(i + 1), buffers[i].data(), nullptr);
        }
    }
    mdb_rewind_table(t);
    while (mdb_fetch_row(t)) {
        QVariantList values;
        values.reserve(static_cast<int>(count));
        for (unsigned int i = 0; i < count; ++i) {
            MdbColumn* c = def.column(i);
            // mdb_fetch_row sets cur_value_start and cur_value_len for the current row, and they
            // point into mdb->pg_buf.
            const int start = c->cur_value_start;
            const unsigned char* page = mdb->pg_buf;
            // A yes/no field keeps its value in the null mask: "null" is true.
            if (c->col_type == MDB_BOOL) {
                // This test comes before the null test below, so a yes/no field never reads as
                // null.
                values << QVariant(c->cur_value_len == 0 ? -1 : 0);
                continue;
            }
            if (c->cur_value_len == 0) {
                values << QVariant();
                continue;
            }
            switch (c->col_type) {
            case MDB_BYTE: values << QVariant(static_cast<qint64>(mdb_get_byte(mdb->pg_buf, start))); break;
            // Casting through qint16 here, and qint32 below, keeps negative values negative when
            // widened to qint64.
            case MDB_INT: values << QVariant(static_cast<qint64>(static_cast<qint16>(mdb_get_int16(mdb->pg_buf, start)))); break;
            case MDB_LONGINT:
            case MDB_COMPLEX:
                values << QVariant(static_cast<qint64>(static_cast<qint32>(mdb_get_int32(mdb->pg_buf, start))));
                break;
            // Money is a scaled integer: a stored 10000 becomes 1.0, and 123456 becomes 12.3456.
            case MDB_MONEY: values << QVariant(static_cast<double>(int64At(page, start)) / 10000.0); break;
            case MDB_FLOAT: values << QVariant(static_cast<double>(mdb_get_single(mdb->pg_buf, start))); break;
            case MDB_DOUBLE: values << QVariant(mdb_get_double(mdb->pg_buf, start)); break;
            case MDB_DATETIME: values << QVariant(accessDate(mdb_get_double(mdb->pg_buf, start))); break;
            case MDB_NUMERIC: {
                QString number = text(buffers[i].data());
                number.replace(u',', u'.');
                bool ok = false;
                const double value = number.toDouble(&ok);
                values << (ok ? QVariant(value) : QVariant());
                break;
            }
            case MDB_TEXT:
            case MDB_MEMO:
            case MDB_REPID: values << QVariant(text(buffers[i].data())); break;
            default: values << QVariant(); break; // OLE objects and binary fields are not carried
            }
        }
        // A false return from the callback stops the scan after this row; the TableDef is freed on
        // return either way.
        if (!row(values))
            break;
    }
}

} // namespace cv
