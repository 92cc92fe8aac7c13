// Rows read through the SQLite library give the texts and numbers the
// program made of Qt's values, and their fingerprint follows every stored
// value, its kind included.
#include "data/Database.h"
#include "data/RowReader.h"
#include "data/ValueHash.h"
#include "data/ValueText.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cv;

namespace {

// A temporary database with one table; dir is declared before db, so the database is destroyed
// before its folder is removed.
struct Table {
    QTemporaryDir dir;
    Database db;
    Table()
    {
        db.open(dir.path() + QStringLiteral("/t.db"), Database::Mode::ReadWrite, true);
        // Suelto has no declared type, so each value keeps the kind it was bound with.
        db.exec("Create Table T (Id Integer, Texto Text, Numero Double, Suelto)");
    }
    // Feeds every row, ordered by Id, into one ValueHash, so equal contents in equal order give
    // equal bytes.
    QByteArray fingerprint()
    {
        RowReader rows(db, QStringLiteral("Select * From T Order By Id"));
        ValueHash hash;
        while (rows.next())
            rows.addRowTo(hash);
        return hash.result();
    }
};

} // namespace

TEST(RowReader, ReadsValuesAsTheProgramReadQtsValues)
{
    Table table;
    // Rows mix accented text, an all-null row, an empty text, digits stored as text, 0.1 + 0.2, a
    // large double and a two-byte blob, one column each.
    const QVariant values[][3] = {
        {QStringLiteral("Ñandú"), 12.5, QStringLiteral("4300L")}, {QVariant(), QVariant(), QVariant()},
        {QStringLiteral(""), 3.0, qlonglong(7)},                   {QStringLiteral("12"), 0.1 + 0.2, QStringLiteral("7.25")},
        {QStringLiteral("x"), 1e20, QStringLiteral("12abc")},      {QStringLiteral("y"), -0.5, QByteArray("\x01\x02", 2)}};
    int id = 0;
    for (const auto& v : values)
        table.db.exec("Insert Into T Values (?, ?, ?, ?)", {++id, v[0], v[1], v[2]});

    // Id starts at 1, so "Id > 0" keeps every row while still exercising a bound parameter.
    RowReader rows(table.db, QStringLiteral("Select * From T Where Id > ? Order By Id"), {0});
    // The same rows, each hashed before its fields are read (as a load does).
    RowReader hashed(table.db, QStringLiteral("Select * From T Order By Id"));
    QSqlQuery qt = table.db.exec("Select * From T Order By Id");
    ASSERT_EQ(rows.columnCount(), 4);
    // Column lookup ignores case, so "numero" finds Numero at index 2; an unknown name gives -1.
    EXPECT_EQ(rows.column("numero"), 2);
    EXPECT_EQ(rows.column("Nada"), -1);
    // Qt's own query drives the loop; both readers must keep step with it row for row.
    while (qt.next()) {
        ASSERT_TRUE(rows.next());
        ASSERT_TRUE(hashed.next());
        ValueHash hash;
        hashed.addRowTo(hash);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(hashed.isNull(c), qt.value(c).isNull());
            EXPECT_EQ(hashed.number(c), qt.value(c).toDouble()) << "row " << qt.value(0).toInt() << " column " << c;
            const QVariant v = qt.value(c);
            QString carried;
            hashed.textInto(c, carried);
            // The expected text: a null stays a null string, a double goes through numberText,
            // anything else through QVariant::toString.
            EXPECT_EQ(carried, v.isNull() ? QString() : (v.typeId() == QMetaType::Double ? numberText(v.toDouble()) : v.toString()))
                << "row " << qt.value(0).toInt() << " column " << c;
            EXPECT_EQ(hashed.text(c), carried);
            // Values are compared only when not null, since a null QVariant's type may differ
            // between the two readers.
            if (!qt.value(c).isNull())
                EXPECT_EQ(hashed.value(c), qt.value(c)) << "row " << qt.value(0).toInt() << " column " << c;
        }
        for (int c = 0; c < 4; ++c) {
            const QVariant v = qt.value(c);
            // First: reading a text of a value may change the kind the library reports.
            const QVariant value = rows.value(c);
            const QString text = v.isNull() ? QString() : (v.typeId() == QMetaType::Double ? numberText(v.toDouble()) : v.toString());
            EXPECT_EQ(rows.text(c), text) << "row " << qt.value(0).toInt() << " column " << c;
            EXPECT_EQ(rows.number(c), v.toDouble()) << "row " << qt.value(0).toInt() << " column " << c;
            EXPECT_EQ(rows.isNull(c), v.isNull());
            EXPECT_EQ(value.isNull(), v.isNull());
            // Comparing whether toString is null keeps an empty text apart from a missing one.
            EXPECT_EQ(value.toString().isNull(), v.toString().isNull()) << "row " << qt.value(0).toInt() << " column " << c;
            if (!v.isNull())
                EXPECT_EQ(value, v) << "row " << qt.value(0).toInt() << " column " << c;
        }
    }
    // After the last row the reader reports no more rows.
    EXPECT_FALSE(rows.next());
}

// A text carried from row to row ends as each row's text (null and empty
// apart), and keeps its one copy while rows repeat the value.
TEST(RowReader, ATextCarriedFromRowToRowIsEachRowsTextAndRepeatsShareOneCopy)
{
    Table table;
    const QVariant values[] = {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral(""), QVariant(), QVariant(),
                               qlonglong(12),       qlonglong(12),       QStringLiteral("12"), 2.5, 2.5, QStringLiteral("Ñ"),
                               QStringLiteral("Ñ"), QStringLiteral("AB"), QStringLiteral("A"), QStringLiteral("")};
    int id = 0;
    for (const QVariant& v : values)
        table.db.exec("Insert Into T (Id, Suelto) Values (?, ?)", {++id, v});
    RowReader rows(table.db, QStringLiteral("Select Suelto From T Order By Id"));
    QString carried;
    QString previous;
    int shared = 0;
    while (rows.next()) {
        rows.textInto(0, carried);
        EXPECT_EQ(carried, rows.text(0)) << "row " << shared;
        EXPECT_EQ(carried.isNull(), rows.text(0).isNull());
        // Counts rows whose carried text still points at the previous row's buffer; empty texts
        // are left out, so the repeated "" and nulls add nothing.
        if (!carried.isEmpty() && carried.constData() == previous.constData())
            ++shared;
        previous = carried;
    }
    EXPECT_EQ(shared, 4); // "A", 12, then its text "12", 2.5 (a repeated "Ñ" is read anew)
}

TEST(RowReader, TheFingerprintFollowsEveryValueAndItsKind)
{
    Table table;
    // Row 2 holds a null Texto and an empty Suelto, so null against empty is part of the starting
    // state.
    table.db.exec("Insert Into T Values (1, 'a', 2.0, 'b'), (2, Null, 3.5, '')");
    const QByteArray before = table.fingerprint();
    // Two reads of unchanged rows must give the same fingerprint.
    EXPECT_EQ(table.fingerprint(), before);
    // A change of value, of kind with the same look, of null to empty, of order.
    const char* const changes[][2] = {
        {"Update T Set Numero = 2.0000001 Where Id = 1", "Update T Set Numero = 2.0 Where Id = 1"},
        {"Update T Set Suelto = 2 Where Id = 1", "Update T Set Suelto = 'b' Where Id = 1"},
        {"Update T Set Suelto = '2' Where Id = 1", "Update T Set Suelto = 'b' Where Id = 1"},
        {"Update T Set Texto = '' Where Id = 2", "Update T Set Texto = Null Where Id = 2"},
        {"Update T Set Texto = 'ab', Suelto = '' Where Id = 1", "Update T Set Texto = 'a', Suelto = 'b' Where Id = 1"},
        {"Update T Set Id = 3 - Id", "Update T Set Id = 3 - Id"},
    };
    // Each change must alter the fingerprint and its undo restore it; the last pair swaps Ids 1
    // and 2 (3 − 1 = 2, 3 − 2 = 1), so applying it twice restores them.
    for (const auto& [change, back] : changes) {
        table.db.exec(QString::fromLatin1(change));
        EXPECT_NE(table.fingerprint(), before) << change;
        table.db.exec(QString::fromLatin1(back));
        EXPECT_EQ(table.fingerprint(), before) << back;
    }
}
