// A bulk write leaves the sheet exactly as the same writes one by one would,
// works its formulas out once at the end, and tells its listeners once.
#include "grid/Sheet.h"
#include "grid/SheetTableModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace cv;

namespace {

// The bar grid's shape in small: a total per row, a line weight, the weight sum.
void prepare(Sheet& s)
{
    s.setColumnFormula(7, "2*F#", EmptyInputs::GiveEmpty);
    s.setColumnFormula(11, "J#*G#", EmptyInputs::GiveEmpty);
    s.setFormula(12, 2, "Sum(K1:K1000)");
}

// Rows appended and filled as a load does, with a block taken out half-way.
void fill(Sheet& s)
{
    for (int row = 1; row <= 30; ++row) {
        while (s.rowCount() <= row)
            s.insertRows(s.rowCount() + 1, 1);
        s.setText(1, row, QStringLiteral("M%1").arg(row));
        s.setText(4, row, QString::number(100 + row));
        s.setText(6, row, row % 5 == 0 ? QString() : QString::number(row % 4 + 1));
        s.setFormula(10, row, QStringLiteral("(D#/100)*%1").arg(row % 3 + 0.5), EmptyInputs::GiveEmpty);
        if (row == 20)
            s.deleteRows(5, 3);
    }
}

QStringList contents(const Sheet& s)
{
    QStringList all;
    for (int row = 1; row <= s.rowCount(); ++row)
        for (int column = 1; column <= s.columnCount(); ++column)
            all << s.text(column, row);
    return all;
}

} // namespace

TEST(BulkWrite, EndsAsTheSameWritesOneByOne)
{
    Sheet single(12, 2), bulk(12, 2);
    prepare(single);
    prepare(bulk);
    fill(single);
    {
        SheetBulkWrite write(bulk);
        fill(bulk);
    }
    EXPECT_EQ(contents(bulk), contents(single));
    EXPECT_FALSE(bulk.text(12, 2).isEmpty());
    // Editing after the bulk write recomputes as usual.
    single.setText(6, 9, "7");
    bulk.setText(6, 9, "7");
    EXPECT_EQ(contents(bulk), contents(single));
}

TEST(BulkWrite, ListenersHearOnceAndViewsSeeTheRows)
{
    Sheet sheet(12, 2);
    prepare(sheet);
    SheetTableModel model(&sheet);
    QSignalSpy cells(&sheet, &Sheet::cellChanged);
    QSignalSpy block(&sheet, &Sheet::cellsChanged);
    QSignalSpy shown(&model, &QAbstractItemModel::dataChanged);
    {
        SheetBulkWrite write(sheet);
        fill(sheet);
        EXPECT_EQ(block.count(), 0);
    }
    EXPECT_EQ(cells.count(), 0);
    ASSERT_EQ(block.count(), 1);
    const Block b = block.at(0).at(0).value<Block>();
    EXPECT_EQ(b.row1, 1);
    EXPECT_EQ(b.row2, 30);
    EXPECT_EQ(b.column1, 1);
    EXPECT_EQ(b.column2, 12);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().at(1).toModelIndex().row(), 29);
}
