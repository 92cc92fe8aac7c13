// A row inserted through BulkInsert is stored exactly as the same values
// bound through Qt's own binding would be, a failing insert reports the
// engine's error like any other statement, and the rows' hash is the one a
// read of them gives.
#include "data/BulkInsert.h"
#include "data/Database.h"
#include "data/RowReader.h"
#include "data/ValueHash.h"

#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace cv;

namespace {

struct Table {
    QTemporaryDir dir;
    Database db;
    Table()
    {
        db.open(dir.path() + QStringLiteral("/t.db"), Database::Mode::ReadWrite, true);
        db.exec("Create Table T (Id Integer, Texto Text, Numero Double, Suelto, Unico Text Unique)");
    }
    // What is stored, with the engine's own type names.
    QStringList stored(int id)
    {
        QSqlQuery q = db.exec("Select typeof(Texto) || ':' || quote(Texto), typeof(Numero) || ':' || quote(Numero), "
                              "typeof(Suelto) || ':' || quote(Suelto) From T Where Id=?",
                              {id});
        return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()} : QStringList();
    }
};

} // namespace

TEST(BulkInsert, StoresWhatQtsBindingStores)
{
    const QVariant cases[][3] = {
        {QStringLiteral("O'Brien'; delete from T; --"), 12.5, QStringLiteral("4300L")},
        {QString(), QVariant(), QVariant()},
        {QStringLiteral(""), 0.0, 0},
        {QStringLiteral("Ñandú"), 3, qlonglong(1) << 40},
        {QStringLiteral("12"), QStringLiteral("7.25"), true},
        {QString(QChar(0xD800)) + QStringLiteral("x"), QStringLiteral("texto"), 2.0},
    };
    Table table;
    const QString sql = QStringLiteral("Insert Into T (Id, Texto, Numero, Suelto) Values (?, ?, ?, ?)");
    int id = 0;
    {
        BulkInsert insert(table.db, sql);
        for (const auto& values : cases)
            insert.insert({++id, values[0], values[1], values[2]});
    }
    for (const auto& values : cases) {
        ++id;
        table.db.exec(sql, {id, values[0], values[1], values[2]});
    }
    const int count = int(std::size(cases));
    for (int i = 1; i <= count; ++i)
        EXPECT_EQ(table.stored(i), table.stored(i + count)) << "case " << i;
    EXPECT_EQ(table.db.scalar("Select Count(*) From T").toInt(), 2 * count);
}

TEST(BulkInsert, ARefusedRowIsAnErrorAndTheStatementGoesOn)
{
    Table table;
    BulkInsert insert(table.db, QStringLiteral("Insert Into T (Id, Unico) Values (?, ?)"));
    insert.insert({1, QStringLiteral("a")});
    EXPECT_THROW(insert.insert({2, QStringLiteral("a")}), DbError);
    EXPECT_THROW(insert.insert({3}), DbError); // a value missing
    insert.insert({4, QStringLiteral("b")});
    EXPECT_EQ(table.db.scalar("Select group_concat(Id) From (Select Id From T Order By Id)").toString(), "1,4");
    EXPECT_THROW(BulkInsert(table.db, QStringLiteral("Insert Into Nada Values (?)")), DbError);
}

// Bound value by value, a row is stored as the same texts and numbers bound
// as QVariants, and a refused row leaves the statement ready for the next.
TEST(BulkInsert, ValuesBoundOneByOneStoreTheSame)
{
    const QString texts[] = {QStringLiteral("4300L"), QStringLiteral("Ñandú"), QStringLiteral(""), QString(),
                             QString(QChar(0xD800)) + QStringLiteral("x"), QStringLiteral("a longer text than the one before it")};
    Table table;
    const QString sql = QStringLiteral("Insert Into T (Id, Texto, Numero, Suelto, Unico) Values (?, ?, ?, ?, ?)");
    BulkInsert one(table.db, sql);
    BulkInsert byValue(table.db, sql);
    int id = 0;
    for (const QString& text : texts) {
        one.insert({++id, text, 2.5 * id, QVariant(), QVariant()});
        byValue.bindNumber(0, id + 100);
        byValue.bindText(1, text);
        byValue.bindNumber(2, 2.5 * id);
        byValue.bindNull(3);
        byValue.bindNull(4);
        byValue.insertBound();
    }
    for (int i = 1; i <= id; ++i)
        EXPECT_EQ(table.stored(i), table.stored(i + 100)) << "case " << i;

    byValue.bindNumber(0, 200), byValue.bindText(1, "x"), byValue.bindNumber(2, 1), byValue.bindNull(3);
    byValue.bindText(4, "único");
    byValue.insertBound();
    byValue.bindNumber(0, 201), byValue.bindText(1, "y"), byValue.bindNumber(2, 1), byValue.bindNull(3);
    byValue.bindText(4, "único");
    EXPECT_THROW(byValue.insertBound(), DbError);
    byValue.bindNumber(0, 202), byValue.bindText(1, "z"), byValue.bindNumber(2, 1), byValue.bindNull(3);
    byValue.bindText(4, "otro");
    byValue.insertBound();
    EXPECT_EQ(table.db.scalar("Select group_concat(Texto) From (Select Texto From T Where Id >= 200 Order By Id)").toString(), "x,z");
}

// A statement keeps its values from one row to the next, and a value bound
// again the same is not bound anew: whatever way the value before went, each
// row stores what was bound for it.
TEST(BulkInsert, EachRowStoresItsOwnValuesWhenRowsRepeatThem)
{
    enum Way { Text, Null, Utf8, Number, Value };
    const std::pair<Way, const char*> column[] = {
        {Text, "a"},    {Text, "a"},  {Null, ""},     {Null, ""},  {Text, "a"},   {Text, ""}, {Text, ""},
        {Text, "Ñandú"}, {Text, "Ñandú"}, {Text, "a"}, {Utf8, "b"}, {Text, "a"}, {Number, "5"}, {Text, "a"}, {Value, "c"},
        {Text, "a"},    {Null, ""},   {Text, "a"}};
    Table table;
    BulkInsert insert(table.db, QStringLiteral("Insert Into T (Id, Texto, Numero, Suelto) Values (?, ?, ?, ?)"));
    QStringList expected;
    int id = 0;
    for (const auto& [way, value] : column) {
        const QString text = QString::fromUtf8(value);
        insert.bindInteger(0, ++id);
        switch (way) {
        case Text: insert.bindText(1, text), expected << "text:'" + text + "'"; break;
        case Null: insert.bindNull(1), expected << "null:NULL"; break;
        case Utf8: insert.bindUtf8(1, QByteArrayView(value)), expected << "text:'" + text + "'"; break;
        case Number: insert.bindNumber(1, text.toDouble()), expected << "text:'5.0'"; break;
        case Value: insert.bindValue(1, text), expected << "text:'" + text + "'"; break;
        }
        // The other values go the other way round: a null, then a text.
        id % 2 ? insert.bindNull(2) : insert.bindText(2, "7");
        insert.bindText(3, id % 3 ? QStringLiteral("x") : QString());
        insert.insertBound();
    }
    for (int i = 1; i <= id; ++i) {
        const QStringList row = table.stored(i);
        EXPECT_EQ(row.value(0), expected[i - 1]) << "row " << i;
        EXPECT_EQ(row.value(1), i % 2 ? "null:NULL" : "real:7.0") << "row " << i;
        EXPECT_EQ(row.value(2), i % 3 ? "text:'x'" : "null:NULL") << "row " << i;
    }
}

namespace {

// The rows of a table as a later read hashes them, each row alone, added up.
QByteArray readBackHash(const Database& db, const char* table)
{
    RowReader rows(db, QStringLiteral("Select * From ") + QLatin1String(table));
    RowHashSum sum;
    while (rows.next()) {
        ValueHash row;
        rows.addRowTo(row);
        sum.add(row);
    }
    return sum.result();
}

} // namespace

// A save knows the fingerprint of what it inserted without reading it back:
// each row is hashed as the file stores it, through every conversion the
// columns' types make (a whole number in a numeric column is kept whole, a
// NaN as null, a whole number in a real column reads back real); where a
// conversion is not worked out, the hash is unknown rather than wrong.
TEST(BulkInsert, RowsAreHashedAsTheyAreReadBack)
{
    Table table;
    table.db.exec("Create Table H (Id Integer, Texto Text, Cifra Numeric, Real Double, Suelto, Fecha Date, Nada Text)");
    const QStringList columns{"Id", "Texto", "Cifra", "Real", "Suelto", "Fecha"};
    const QString sql = QStringLiteral("Insert Into H (Id, Texto, Cifra, Real, Suelto, Fecha) Values (?, ?, ?, ?, ?, ?)");
    BulkInsert insert(table.db, sql);
    insert.hashRowsAs(table.db, "h", columns);
    const double numbers[] = {300, 12.5, -0.0, 9223372036854774784.0, -9223372036854775808.0, 1e300, std::nan(""), -7};
    int id = 0;
    for (const double number : numbers) {
        insert.bindInteger(0, ++id);
        insert.bindText(1, id % 2 ? QStringLiteral("Ñandú 'x'") : QString(id % 4 ? "" : "4300L"));
        insert.bindNumber(2, number);
        if (id % 2)
            insert.bindNumber(3, number);
        else
            insert.bindInteger(3, id * 1000);
        if (id % 3)
            insert.bindText(4, QStringLiteral("12"));
        else
            insert.bindNumber(4, number);
        insert.bindNull(5);
        if (id == 5)
            insert.bindNumber(5, 20260105);
        insert.insertBound();
    }
    ASSERT_TRUE(insert.rowsHash());
    EXPECT_EQ(insert.rowsHash()->rows(), std::size(numbers));
    EXPECT_EQ(insert.rowsHash()->result(), readBackHash(table.db, "H"));

    // What is not worked out: a text in a numeric column, a number in a text
    // column, a value in Qt's form, a text with half a character, a column
    // left out that has a default.
    const std::function<void(BulkInsert&)> unknowns[] = {
        [](BulkInsert& i) { i.bindText(2, QStringLiteral("12")); },
        [](BulkInsert& i) { i.bindNumber(1, 12); },
        [](BulkInsert& i) { i.bindValue(1, QStringLiteral("a")); },
        [](BulkInsert& i) { i.bindText(1, QString(QChar(0xD800))); },
    };
    for (const auto& bindOdd : unknowns) {
        BulkInsert odd(table.db, sql);
        odd.hashRowsAs(table.db, "H", columns);
        for (int c = 0; c < 6; ++c)
            odd.bindNull(c);
        odd.insertBound();
        bindOdd(odd);
        odd.insertBound();
        EXPECT_FALSE(odd.rowsHash());
    }
    table.db.exec("Create Table D (Id Integer, Cuenta Numeric Default 0)");
    BulkInsert withDefault(table.db, QStringLiteral("Insert Into D (Id) Values (?)"));
    withDefault.hashRowsAs(table.db, "D", {"Id"});
    EXPECT_FALSE(withDefault.rowsHash());
}
