#pragma once
// A database the imports read from: an exchange file or another
// installation's main database, either an SQLite file (what this program
// writes) or an Access file of the earlier edition (Jet 3 or Jet 4, read
// through mdbtools). The kind is told by the file's first bytes, never by
// its name. The list merge sees only this interface: the tables there are
// and the rows of a table that match a few exact column values.
//
// What must stay true: a source is only ever read. The file chosen by the
// user is copied into a private temporary folder (removed with the object,
// on every way out) and only the copy is opened, read-only.
#include "data/DbError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace cv {

enum class SourceFormat { Sqlite, Access, Empty, NotADatabase, Unreadable };

// What the first bytes of a file say it is (an empty or missing file, a
// folder or a file that cannot be read say so too).
SourceFormat detectSourceFormat(const QString& path);

// One row of a source table: values by column name (case-insensitive, as
// the Access engine compares names). Text is UTF-8, numbers are numbers,
// dates are QDateTime; a missing value is a null QVariant.
class SourceRow {
public:
    SourceRow() = default;
    SourceRow(std::shared_ptr<const QStringList> columns, QVariantList values)
        : m_columns(std::move(columns)), m_values(std::move(values)) {}

    bool has(const QString& column) const { return index(column) >= 0; }
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    const QStringList& columns() const;
    const QVariantList& values() const { return m_values; }

private:
    int index(const QString& column) const;
    std::shared_ptr<const QStringList> m_columns;
    QVariantList m_values;
};

// Exact comparisons "column = value" (text compared exactly, a null never matches).
using SourceFilter = std::vector<std::pair<QString, QString>>;

class SourceDatabase {
public:
    virtual ~SourceDatabase() = default;

    // "SQLite", "Access (Jet 3)", "Access (Jet 4)", ...
    virtual QString formatName() const = 0;
    virtual QStringList tables() const = 0;
    bool hasTable(const QString& name) const;

    // The rows of `table` matching `filter`, in stored order; `limit` 0 means all.
    // Throws DbError when the table is missing or cannot be read.
    virtual std::vector<SourceRow> rows(const QString& table, const SourceFilter& filter = {}, int limit = 0) const = 0;
    std::optional<SourceRow> first(const QString& table, const SourceFilter& filter = {}) const;
    // The distinct values of `columns` over the rows matching `filter`, sorted
    // (as "Group By" gives them); a null reads as empty text.
    virtual std::vector<QStringList> distinct(const QString& table, const QStringList& columns,
                                              const SourceFilter& filter = {}) const;
};

// Opens the file at `path` for reading: an SQLite or Access file, told by its
// content. Throws DbError with a message that names the file when it is
// empty, not a database, unreadable or damaged.
std::unique_ptr<SourceDatabase> openSourceDatabase(const QString& path);

} // namespace cv
