/*
 * Opens a chosen SQLite or Access file so lists can be read out of it without touching it.
 * openSourceDatabase recognises the format from the first bytes, copies the file into a temporary
 * folder and opens the copy. An Access copy is first converted to SQLite and indexed on the list
 * key, so one SqliteSource class serves both formats. SourceDatabase builds hasTable, first and
 * distinct on the subclass's tables() and rows(), and SqliteSource replaces distinct with a
 * grouped query. Each SourceRow keeps its values beside a column-name list shared by all rows of
 * one read, and looks columns up ignoring case.
 */
#include "exchange/SourceDatabase.h"

#include "data/Database.h"
#include "exchange/AccessConversion.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <map>

namespace cv {

namespace {

// Sixteen bytes, the terminating zero included, so the whole SQLite header string is compared.
const QByteArray SqliteMagic("SQLite format 3\0", 16);
// Access files: a page header, then the engine's name at byte 4.
const QByteArray JetMagic("Standard Jet DB");
// Both engine names are 15 bytes long and are compared at offset 4.
const QByteArray AceMagic("Standard ACE DB");

// Doubles any embedded quotes and wraps the name in double quotes, so a"b becomes "a""b".
QString quotedName(const QString& name)
{
    QString out = name;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString notADatabase(const QString& name)
{
    return QStringLiteral("El archivo %1 no es una base de datos de Cartavarra").arg(name);
}

} // namespace

// Reads no more than the first 32 bytes. A missing path or a folder is Unreadable, and a file that
// yields no bytes is Empty when its size is 0 and Unreadable otherwise. A file with neither header
// is NotADatabase.
SourceFormat detectSourceFormat(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return SourceFormat::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SourceFormat::Unreadable;
    const QByteArray head = file.read(32);
    if (head.isEmpty())
        return info.size() == 0 ? SourceFormat::Empty : SourceFormat::Unreadable;
    if (head.startsWith(SqliteMagic))
        return SourceFormat::Sqlite;
    if (head.size() >= 19 && (head.mid(4, 15) == JetMagic || head.mid(4, 15) == AceMagic))
        return SourceFormat::Access;
    return SourceFormat::NotADatabase;
}

// ---------------------------------------------------------------------------

int SourceRow::index(const QString& column) const
{
    // A row built without column names answers every column with -1; otherwise the first
    // case-insensitive match wins.
    if (!m_columns)
        return -1;
    for (int i = 0; i < m_columns->size(); ++i)
        if (m_columns->at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant SourceRow::value(const QString& column) const
{
    const int i = index(column);
    // An unknown column, or a value list shorter than the names, gives a null QVariant.
    return i < 0 || i >= m_values.size() ? QVariant() : m_values[i];
}

const QStringList& SourceRow::columns() const
{
    // A static empty list, so the returned reference stays valid for a row without names.
    static const QStringList none;
    return m_columns ? *m_columns : none;
}

bool SourceDatabase::hasTable(const QString& name) const
{
    for (const QString& table : tables())
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<SourceRow> SourceDatabase::first(const QString& table, const SourceFilter& filter) const
{
    // Asks the subclass for at most one row.
    std::vector<SourceRow> found = rows(table, filter, 1);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::vector<QStringList> SourceDatabase::distinct(const QString& table, const QStringList& columns,
                                                  const SourceFilter& filter) const
{
    // The map keeps each distinct combination once, in sorted order of the text lists; values are
    // compared as the text that row.text gives.
    std::map<QStringList, bool> seen;
    for (const SourceRow& row : rows(table, filter)) {
        QStringList key;
        for (const QString& column : columns)
            key << row.text(column);
        seen.emplace(key, true);
    }
    std::vector<QStringList> result;
    for (const auto& entry : seen)
        result.push_back(entry.first);
    return result;
}

// ---------------------------------------------------------------------------

namespace {

// An SQLite file read through a private copy. Columns declared as dates come
// back as QDateTime.
class SqliteSource : public SourceDatabase {
public:
    // Opens the copy read-only and runs quick_check. A failed open, a failed check or any answer
    // other than "ok" is reported as one damaged-file message with the shown name. The folder is
    // owned here, so the copy lives as long as the source.
    SqliteSource(std::unique_ptr<QTemporaryDir> folder, const QString& copy, QString shownName, QString format)
        : m_folder(std::move(folder)), m_name(std::move(shownName)), m_format(std::move(format))
    {
        try {
            m_db.open(copy, Database::Mode::ReadOnly);
            const QString check = m_db.scalar(QStringLiteral("pragma quick_check")).toString();
            if (check != u"ok")
                throw DbError(check);
        } catch (const DbError&) {
            throw DbError(QStringLiteral("El archivo %1 está dañado o no es una base de datos").arg(m_name));
        }
        // The table list is read once, and both tables() and infoOf use it.
        m_tables = m_db.tables();
    }

    QString formatName() const override { return m_format; }
    QStringList tables() const override { return m_tables; }

    std::vector<SourceRow> rows(const QString& table, const SourceFilter& filter, int limit) const override
    {
        const Info& info = infoOf(table);
        // The table and filter columns are resolved to the file's own spelling, so callers may use
        // any case; a missing one throws before the query runs.
        QString sql = QStringLiteral("Select * From ") + quotedName(info.name);
        QVariantList values;
        QStringList conditions;
        for (const auto& [column, value] : filter) {
            conditions << quotedName(columnOf(info, column)) + QStringLiteral("=?");
            values << value;
        }
        if (!conditions.isEmpty())
            sql += QStringLiteral(" Where ") + conditions.join(QStringLiteral(" And "));
        // Ordering by rowid keeps rows in stored order, so first() returns the first stored row; a
        // limit of 0 or less reads all rows.
        sql += QStringLiteral(" Order By rowid");
        if (limit > 0)
            sql += QStringLiteral(" Limit %1").arg(limit);
        std::vector<SourceRow> result;
        try {
            QSqlQuery query = m_db.exec(sql, values);
            std::shared_ptr<const QStringList> names;
            QList<bool> dates;
            while (query.next()) {
                const QSqlRecord record = query.record();
                // The names and per-column date flags are built from the first record only, and
                // the name list is shared by every row of this result; when there are no rows,
                // nothing is built.
                if (!names) {
                    QStringList list;
                    for (int i = 0; i < record.count(); ++i) {
                        list << record.fieldName(i);
                        dates << info.dateColumns.contains(record.fieldName(i).toLower());
                    }
                    names = std::make_shared<const QStringList>(list);
                }
                QVariantList row;
                row.reserve(record.count());
                for (int i = 0; i < record.count(); ++i) {
                    QVariant value = query.value(i);
                    // Only text values in date columns are converted. Text that fails as an ISO
                    // date-time is tried as an ISO date in its first ten characters, at midnight;
                    // if both fail, the text is kept. A parsed value keeps its date and clock time
                    // and is labelled UTC, which drops any offset the text carried.
                    if (dates[i] && !value.isNull() && value.typeId() == QMetaType::QString) {
                        const QString text = value.toString();
                        QDateTime stamp = QDateTime::fromString(text, Qt::ISODate);
                        if (!stamp.isValid())
                            stamp = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0), Qt::UTC);
                        if (stamp.isValid())
                            value = QDateTime(stamp.date(), stamp.time(), Qt::UTC);
                    }
                    row << value;
                }
                result.emplace_back(names, std::move(row));
            }
        } catch (const DbError& error) {
            // Any read error is rethrown with the table and file names.
            throw DbError(QStringLiteral("No se puede leer la tabla %1 del archivo %2: %3").arg(info.name, m_name, error.description()));
        }
        return result;
    }

    // SQLite does the grouping and ordering on the resolved columns, and every value comes back as
    // text.
    std::vector<QStringList> distinct(const QString& table, const QStringList& columns, const SourceFilter& filter) const override
    {
        const Info& info = infoOf(table);
        QStringList names, conditions;
        QVariantList values;
        for (const QString& column : columns)
            names << quotedName(columnOf(info, column));
        for (const auto& [column, value] : filter) {
            conditions << quotedName(columnOf(info, column)) + QStringLiteral("=?");
            values << value;
        }
        QString sql = QStringLiteral("Select %1 From %2").arg(names.join(u','), quotedName(info.name));
        if (!conditions.isEmpty())
            sql += QStringLiteral(" Where ") + conditions.join(QStringLiteral(" And "));
        sql += QStringLiteral(" Group By %1 Order By %1").arg(names.join(u','));
        std::vector<QStringList> result;
        try {
            QSqlQuery query = m_db.exec(sql, values);
            while (query.next()) {
                QStringList key;
                for (int i = 0; i < columns.size(); ++i)
                    key << query.value(i).toString();
                result.push_back(key);
            }
        } catch (const DbError& error) {
            throw DbError(QStringLiteral("No se puede leer la tabla %1 del archivo %2: %3").arg(info.name, m_name, error.description()));
        }
        return result;
    }

private:
    struct Info {
        QString name;              // as the file spells it
        QStringList columns;
        QSet<QString> dateColumns; // lower case
    };

    const Info& infoOf(const QString& table) const
    {
        const QString key = table.toLower();
        auto it = m_info.find(key);
        if (it != m_info.end())
            return it.value();
        Info info;
        for (const QString& name : m_tables)
            if (name.compare(table, Qt::CaseInsensitive) == 0)
                info.name = name;
        // A table the file lacks throws, naming the file and the table.
        if (info.name.isEmpty())
            throw DbError(QStringLiteral("Al archivo %1 le falta la tabla %2").arg(m_name, table));
        QSqlQuery columns = m_db.exec(QStringLiteral("pragma table_info(%1)").arg(quotedName(info.name)));
        while (columns.next()) {
            const QString name = columns.value(1).toString();
            const QString type = columns.value(2).toString().toUpper();
            info.columns << name;
            if (type == u"DATE" || type == u"DATETIME")
                info.dateColumns.insert(name.toLower());
        }
        return m_info.insert(key, info).value();
    }

    QString columnOf(const Info& info, const QString& column) const
    {
        for (const QString& name : info.columns)
            if (name.compare(column, Qt::CaseInsensitive) == 0)
                return name;
        // When there is no case-insensitive match, the error names the table, the file and the
        // column.
        throw DbError(QStringLiteral("A la tabla %1 del archivo %2 le falta la columna %3").arg(info.name, m_name, column));
    }

    std::unique_ptr<QTemporaryDir> m_folder; // removed after the connection closes
    Database m_db;
    QString m_name;
    QString m_format;
    QStringList m_tables;
    mutable QHash<QString, Info> m_info;
};

// Reads the byte at offset 0x14: 0 names Jet 3 and 1 names Jet 4. Any other value, or a file
// shorter than 21 bytes, names ACE, and a file that will not open gives plain "Access".
QString accessFormatName(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Access");
    const QByteArray head = file.read(0x15);
    const int version = head.size() > 0x14 ? static_cast<unsigned char>(head[0x14]) : -1;
    switch (version) {
    case 0: return QStringLiteral("Access (Jet 3)");
    case 1: return QStringLiteral("Access (Jet 4)");
    default: return QStringLiteral("Access (ACE)");
    }
}

} // namespace

// An empty, unreadable or unrecognised file throws DbError with a file-specific message before any
// copy is made.
std::unique_ptr<SourceDatabase> openSourceDatabase(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const SourceFormat format = detectSourceFormat(path);
    switch (format) {
    case SourceFormat::Empty: throw DbError(QStringLiteral("El archivo %1 está vacío").arg(name));
    case SourceFormat::Unreadable: throw DbError(QStringLiteral("No se puede leer el archivo %1").arg(name));
    case SourceFormat::NotADatabase: throw DbError(notADatabase(name));
    case SourceFormat::Sqlite:
    case SourceFormat::Access: break;
    }

    // The file chosen is only ever read: a private copy is what gets opened.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw DbError(QStringLiteral("No se puede crear una carpeta temporal para leer %1").arg(name));
    // A path with no file name still gets a copy, named "origen".
    const QString copy = folder->filePath(name.isEmpty() ? QStringLiteral("origen") : name);
    if (!QFile::copy(path, copy))
        throw DbError(QStringLiteral("No se puede leer el archivo %1").arg(name));
    // Gives the copy owner read and write, whatever the source's permissions.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    if (format == SourceFormat::Sqlite)
        return std::make_unique<SqliteSource>(std::move(folder), copy, name, QStringLiteral("SQLite"));

    const QString converted = folder->filePath(QStringLiteral("access.sqlite"));
    // convertAccessFile writes the SQLite file into the same folder, and the Access copy is
    // removed afterwards.
    convertAccessFile(copy, converted, name);
    QFile::remove(copy);
    {
        // An index on the list key, so every list of a big database is found
        // without reading the whole row table again.
        Database db;
        // Opened without the read-only mode so the index can be written; the inner scope closes
        // this connection before SqliteSource opens the file.
        db.open(converted);
        try {
            // The index is made only when a ListaD table exists; a failed index is ignored and the
            // source opens anyway.
            if (db.tables().contains(QStringLiteral("ListaD"), Qt::CaseInsensitive))
                db.exec(QStringLiteral("Create Index If Not Exists Origen_Lista On ListaD (Cliente, Obra, Lista)"));
        } catch (const DbError&) {
            // A ListaD without those columns: the merge says what is missing.
        }
    }
    // The format name is read from the original path, because the copy has already been removed.
    return std::make_unique<SqliteSource>(std::move(folder), converted, name, accessFormatName(path));
}

} // namespace cv
