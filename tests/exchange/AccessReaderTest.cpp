// Real Access files of the earlier edition's engines, read through mdbtools:
// nwind.mdb (Jet 3) and DateTestDatabase.mdb (Jet 4). Tables, column types,
// numbers, dates and accented text, directly and as an import source.
#include "exchange/AccessConversion.h"
#include "exchange/AccessReader.h"
#include "exchange/SourceDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cv;

namespace {

// Resolves a fixture inside the folder the build passes as CV_ACCESS_FIXTURES; the file itself may
// not exist.
QString fixture(const QString& name)
{
    return QDir(QStringLiteral(CV_ACCESS_FIXTURES)).filePath(name);
}

// Skips the current test instead of failing it when the fixture is absent; it expands to a bare if
// statement, so it must be used as a whole statement inside a test body.
#define NEED_FIXTURE(name)                                                                                             \
    if (!QFile::exists(fixture(name)))                                                                                 \
        GTEST_SKIP() << "missing " << fixture(name).toStdString();

// The rows of a table, each as its values.
std::vector<QVariantList> allRows(const AccessReader& reader, const QString& table)
{
    std::vector<QVariantList> rows;
    // The callback returns true for every row, and each row is copied in the order readRows hands
    // it over.
    reader.readRows(table, [&](const QVariantList& row) {
        rows.push_back(row);
        return true;
    });
    return rows;
}

// Linear search on the first column using QVariant equality; returns the first match, or nullptr
// when there is none. The pointer points into rows and is only valid while that vector lives.
const QVariantList* rowWith(const std::vector<QVariantList>& rows, const QVariant& first)
{
    for (const QVariantList& row : rows)
        if (row.value(0) == first)
            return &row;
    return nullptr;
}

} // namespace

TEST(AccessReader, Jet3TablesColumnsAndTypedValues)
{
    NEED_FIXTURE("nwind.mdb");
    AccessReader reader(fixture("nwind.mdb"));
    // nwind.mdb is the Jet 3 fixture, and the reader must report it as such.
    EXPECT_EQ(reader.jetVersion(), 3);
    const QStringList tables = reader.tables();
    // Umsätze is converted with fromUtf8, so this also checks that a non-ASCII table name is
    // decoded.
    for (const char* table : {"Customers", "Orders", "Order Details", "Products", "Umsätze"})
        EXPECT_TRUE(tables.contains(QString::fromUtf8(table))) << table;

    std::vector<AccessReader::Column> columns = reader.columns("Orders");
    // The positions used below (0, 3, 7, 8 and 9) depend on Orders having exactly these 14 columns
    // in this order.
    ASSERT_EQ(columns.size(), 14u);
    EXPECT_EQ(columns[0].name, "OrderID");
    EXPECT_EQ(columns[0].sqlType, "INTEGER");
    EXPECT_EQ(columns[3].name, "OrderDate");
    EXPECT_EQ(columns[3].sqlType, "DATETIME");
    EXPECT_EQ(columns[7].name, "Freight");
    EXPECT_EQ(columns[7].sqlType, "REAL");
    EXPECT_EQ(columns[8].sqlType, "TEXT");

    const std::vector<QVariantList> orders = allRows(reader, "Orders");
    // OrderID is looked up as a qint64 because whole numbers come back as LongLong, as the next
    // checks require.
    const QVariantList* order = rowWith(orders, QVariant(qint64(10330)));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->at(1).toString(), "LILAS");
    // Values keep their types rather than coming back as text: whole numbers as LongLong, dates as
    // QDateTime and Freight as Double.
    EXPECT_EQ(order->at(2).typeId(), QMetaType::LongLong);
    EXPECT_EQ(order->at(2).toLongLong(), 3);
    EXPECT_EQ(order->at(3).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(order->at(3).toDateTime().date(), QDate(1994, 11, 16));
    EXPECT_EQ(order->at(7).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(order->at(7).toDouble(), 12.75);
    // The accented í must survive the reader's text conversion.
    EXPECT_EQ(order->at(9).toString(), QString::fromUtf8("Carrera 52 con Ave. Bolívar #65-98 Llano Largo"));

    const std::vector<QVariantList> customers = allRows(reader, "Customers");
    EXPECT_EQ(customers.size(), 91u);
    const QVariantList* anatr = rowWith(customers, QVariant(QStringLiteral("ANATR")));
    ASSERT_NE(anatr, nullptr);
    EXPECT_EQ(anatr->at(4).toString(), QString::fromUtf8("Avda. de la Constitución 2222"));
    EXPECT_EQ(anatr->at(5).toString(), QString::fromUtf8("México D.F."));
    // The test expects a null Region to come back as an invalid QVariant, not as an empty string.
    EXPECT_FALSE(anatr->at(6).isValid()); // Region: a null
}

TEST(AccessReader, Jet4DatesOutsideTheUsualRangeAndMemoText)
{
    NEED_FIXTURE("DateTestDatabase.mdb");
    AccessReader reader(fixture("DateTestDatabase.mdb"));
    // The second fixture is Jet 4, and it holds a single table.
    EXPECT_EQ(reader.jetVersion(), 4);
    EXPECT_EQ(reader.tables(), QStringList{"DateTest"});
    const std::vector<QVariantList> rows = allRows(reader, "DateTest");
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][1].toDateTime().date(), QDate(2021, 12, 2));
    EXPECT_EQ(rows[0][4].toString(), "Hello");
    // 9999-01-01 and the years 1898 to 1900 sit at the edges of the date range, around the
    // 1899-12-30 day zero of Access date values.
    EXPECT_EQ(rows[1][1].toDateTime().date(), QDate(9999, 1, 1));
    EXPECT_EQ(rows[2][1].toDateTime().date(), QDate(1898, 1, 1));
    EXPECT_EQ(rows[2][2].toDateTime().date(), QDate(1899, 1, 1));
    EXPECT_EQ(rows[2][3].toDateTime().date(), QDate(1900, 1, 1));
    EXPECT_EQ(rows[5][4].toString(), "New line\r\nin field"); // a memo, its line break as stored
    EXPECT_EQ(rows[5][5].toString(), "No new line");
}

TEST(AccessReader, AnAccessFileIsAnImportSourceToldByItsContent)
{
    NEED_FIXTURE("nwind.mdb");
    QTemporaryDir dir;
    // A name that says nothing: the first bytes decide.
    const QString copy = dir.filePath("pedido.dat");
    ASSERT_TRUE(QFile::copy(fixture("nwind.mdb"), copy));
    // The .dat name gives no hint, so detection must rely on the file's bytes alone.
    EXPECT_EQ(detectSourceFormat(copy), SourceFormat::Access);
    const std::unique_ptr<SourceDatabase> source = openSourceDatabase(copy);
    // formatName carries the Jet version found in the file.
    EXPECT_EQ(source->formatName(), "Access (Jet 3)");
    // A lower-case name still finds Customers, so hasTable does not depend on case.
    EXPECT_TRUE(source->hasTable("customers"));
    // The filter map is an equality match, and exactly one customer has this ID.
    const std::vector<SourceRow> rows = source->rows("Customers", {{"CustomerID", "ANTON"}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("CompanyName"), QString::fromUtf8("Antonio Moreno Taquería"));
    const std::optional<SourceRow> order = source->first("Orders", {{"CustomerID", "LILAS"}});
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->value("OrderDate").typeId(), QMetaType::QDateTime);
    // Column lookup by name is case-insensitive as well, since orderdate finds OrderDate.
    EXPECT_EQ(order->value("orderdate").toDateTime().date(), QDate(1994, 11, 16));
    EXPECT_EQ(order->value("Freight").typeId(), QMetaType::Double);
    // Each distinct ShipVia comes back as a one-item QStringList of text, expected in the order 1,
    // 2, 3.
    EXPECT_EQ(source->distinct("Orders", {"ShipVia"}), (std::vector<QStringList>{{"1"}, {"2"}, {"3"}}));

    const std::unique_ptr<SourceDatabase> jet4 = openSourceDatabase(fixture("DateTestDatabase.mdb"));
    EXPECT_EQ(jet4->formatName(), "Access (Jet 4)");
    // The row chosen by its ShortTextCol holds the 9999-01-01 date; the chained call relies on
    // first finding a match.
    EXPECT_EQ(jet4->first("DateTest", {{"ShortTextCol", "Year 1999"}})->value("DateCol").toDateTime().date(), QDate(9999, 1, 1));
}

TEST(AccessReader, ATruncatedAccessFileIsRefusedQuicklyInsteadOfReadForEver)
{
    NEED_FIXTURE("nwind.mdb");
    QFile whole(fixture("nwind.mdb"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    // Cut at a page boundary, where mdbtools itself loops for ever.
    for (qint64 size : {qint64(1507328), qint64(1500000), qint64(8192)}) {
        // Alongside the page-boundary cut, 1500000 is not a multiple of 8192 and the last cut
        // keeps only the first 8192 bytes. Each copy gets its own name so the error message can be
        // matched to it.
        const QString cut = dir.filePath(QStringLiteral("cortado-%1.mdb").arg(size));
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Each read advances the position, so without this seek the second and third copies would
        // start where the previous read stopped.
        whole.seek(0);
        out.write(whole.read(size));
        out.close();
        QElapsedTimer clock;
        clock.start();
        // openSourceDatabase must throw DbError; returning normally counts as a failure, and any
        // other exception escapes the test.
        try {
            openSourceDatabase(cut);
            ADD_FAILURE() << "a truncated file was read: " << size;
        } catch (const DbError& error) {
            // The error must name the truncated copy it was given.
            EXPECT_TRUE(error.description().contains(QStringLiteral("cortado-%1.mdb").arg(size))) << error.description().toStdString();
        }
        // Each attempt must finish within 20000 ms, measured from just before the open.
        EXPECT_LT(clock.elapsed(), 20000) << size;
    }
}
