#pragma once
// The rows of one query, read one at a time. On a SQLite file they come from
// the library itself: a long element (thousands of rows of some eighty
// columns) read through Qt's driver spends most of its time making and
// copying a QVariant for every value. On a server they come through
// Database::exec.
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace cv {

class Database;
class ValueHash;

class RowReader {
public:
    // Runs the query; throws DbError.
    RowReader(const Database& db, const QString& sql, const QVariantList& values = {});
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // The next row; false after the last. Throws DbError.
    bool next();

    int columnCount() const { return int(m_names.size()); }
    // The column of that name (any case), or -1.
    int column(const QString& name) const;

    bool isNull(int column) const;
    // Empty for null, a real number as numberText writes it, the rest as text.
    QString text(int column) const;
    // The same into `text`, which keeps its data when it already holds that
    // text: a long read that carries one QString per field from row to row
    // gives the rows that repeat a value (a diameter, a shape, its letters)
    // one shared copy instead of one each.
    void textInto(int column, QString& text) const;
    // The value as a number: null and text that is no number read 0.
    double number(int column) const;
    // The value as Qt's driver gives it: whole numbers as qint64, reals as
    // double, text, bytes; null as a null QVariant.
    QVariant value(int column) const;

    // Reading through the library: the values can be fingerprinted exactly,
    // and copied as the engine keeps them (below).
    bool readsEngineValues() const { return m_statement != nullptr; }

    // The value of the current row as the engine keeps it, without a
    // QVariant; only when readsEngineValues(). A text's bytes (UTF-8, never
    // null, also for an empty text) last until next().
    enum class Stored { Null, Integer, Real, Text, Blob };
    Stored stored(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QByteArrayView utf8(int column) const;
    // Adds the row's stored values (their kind and content, nothing
    // converted) to a hash; only when readsEngineValues().
    void addRowTo(ValueHash& hash) const;

private:
    // A value of the current row as addRowTo met it: a load that hashes a
    // row and then reads its fields asks the engine once per value.
    struct Kept {
        int kind;
        int size;             // text or blob
        const char* bytes;    // text or blob, valid until next()
        std::int64_t integer;
        double real;
    };
    int kindOf(int column) const;
    std::pair<const char*, int> textBytes(int column) const;
    std::int64_t integerAt(int column) const;
    double realAt(int column) const;

    sqlite3_stmt* m_statement = nullptr;
    std::optional<QSqlQuery> m_query; // other engines
    QStringList m_names;
    mutable std::vector<Kept> m_kept;
    mutable bool m_rowKept = false;
};

} // namespace cv
