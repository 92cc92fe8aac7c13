#pragma once
// One insert statement run for many rows (the rows of a saved element, the
// rows of an export), prepared once and bound positionally.
//
// On SQLite the values go straight to the engine's statement: Qt's positional
// binding formats a placeholder name and looks it up for every value, which
// for a row of seventy columns costs more than the insert itself. Another
// driver goes through QSqlQuery. Values are bound as Qt's SQLite driver binds
// them (text, whole numbers, doubles, null), so both store the same.
#include "data/ValueHash.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace cv {

class Database;

class BulkInsert {
public:
    // `sql` has one ? per value; throws DbError when it cannot be prepared.
    BulkInsert(const Database& db, const QString& sql);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // Runs the statement for one row; throws DbError.
    void insert(const QVariantList& values);

    // The same, value by value (index from 0), then insertBound(): a long
    // save binds its cells' texts without a QVariant each, and ASCII text
    // (nearly all of a bar list) without a conversion buffer each.
    void bindNull(int index);
    void bindNumber(int index, double value);
    void bindText(int index, const QString& text);
    void bindInteger(int index, qint64 value);
    // UTF-8 bytes bound where they are, not copied: they must stay unchanged
    // until insertBound() has run (a copy reads them from the source row, or
    // from a value worked out once for every row).
    void bindUtf8(int index, QByteArrayView bytes);
    // Any value, bound as insert() binds it.
    void bindValue(int index, const QVariant& value);
    void insertBound();

    // From now on each inserted row is also hashed as a later `Select *` of
    // `table` reads it back (RowReader::addRowTo): `columns` names the
    // statement's values in order. Only on a SQLite file, and only while
    // every value's stored form is certain (the column's type converts it
    // in no way that needs guessing; a column left out has no default).
    void hashRowsAs(const Database& db, const QString& table, const QStringList& columns);
    // The inserted rows' hash, or nothing when it is not known.
    std::optional<RowHashSum> rowsHash() const { return m_rowsHash; }

private:
    // Another driver: the value kept for the row's run.
    void keepForDriver(int index, const QVariant& value);
    // A value bound some other way: the next null or text is bound anew.
    void heldNoLonger(int index)
    {
        if (m_statement)
            m_held.at(index) = Held::Other;
    }
    void hashRow();

    // A value as it was bound, for the row's hash.
    struct Bound {
        enum Kind : unsigned char { Null, Real, Integer, Text, Unknown } kind = Unknown;
        double real = 0;
        qint64 integer = 0;
        const char* bytes = nullptr;
        int size = 0;
    };
    void keepBound(int index, Bound value)
    {
        if (m_rowsHash)
            m_bound[index] = value;
    }
    // A column of the table, in its order: which value goes there (-1:
    // none) and how the column converts what it stores.
    struct StoredColumn {
        int value = -1;
        char affinity = 0;
    };
    std::vector<StoredColumn> m_storedColumns;
    std::vector<Bound> m_bound;
    std::optional<RowHashSum> m_rowsHash;

    sqlite3_stmt* m_statement = nullptr;
    QSqlQuery m_query; // other drivers
    QVariantList m_row; // other drivers: the values bound so far
    std::vector<QByteArray> m_texts; // SQLite: each text value's bytes until the row is run
    // SQLite: what each value of the statement holds from the row before, as
    // bindNull and bindText left it. A statement keeps its values from row to
    // row, and the rows of one insert repeat many (their key, empty fields):
    // the same value again is not converted or bound again.
    enum class Held : unsigned char { Other, Null, Text };
    std::vector<Held> m_held;
    std::vector<QString> m_heldTexts;
};

} // namespace cv
