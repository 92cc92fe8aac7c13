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

// Every cell's text (or formula), row by row.
QStringList everyCell(const Sheet& s, QString (Sheet::*read)(int, int) const = &Sheet::text)
{
    QStringList all;
    for (int row = 1; row <= s.rowCount(); ++row)
        for (int column = 1; column <= s.columnCount(); ++column)
            all << (s.*read)(column, row);
    return all;
}
QStringList contents(const Sheet& s) { return everyCell(s); }
QStringList formulas(const Sheet& s) { return everyCell(s, &Sheet::formula); }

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

namespace {

// Rows of texts, numbers, empty texts (over empty cells, over cells with a
// text, over a column formula and over a formula of the cell's own) written
// into a grid that already holds some of them.
std::vector<std::vector<CellText>> rowTexts()
{
    std::vector<std::vector<CellText>> rows;
    for (int row = 1; row <= 12; ++row) {
        rows.push_back({{1, QStringLiteral("M%1").arg(row)},
                        {4, row % 4 == 0 ? QString() : QString::number(100 + row)},
                        {6, row % 5 == 0 ? QString() : QString::number(row % 3 + 1)},
                        {7, row == 3 ? QStringLiteral("9") : QString()},
                        {9, row % 2 ? QStringLiteral("texto") : QString()},
                        {11, row == 6 ? QStringLiteral("uno") : QString()},
                        {14, row == 8 ? QStringLiteral("0.5") : QString()},
                        {20, QString()}});
    }
    return rows;
}

void startingPoint(Sheet& s)
{
    prepare(s);
    s.setRowCount(14);
    s.setText(9, 2, "antes");
    s.setText(6, 5, "3");
    s.setFormula(4, 8, "1+1");
    s.setFormula(10, 4, "(D#/100)*2", EmptyInputs::GiveEmpty);
    s.setText(7, 7, "fijo");
}

} // namespace

TEST(BulkWrite, ARowWrittenAtOnceEndsAsItsCellsWrittenOneByOne)
{
    Sheet single(20, 2), atOnce(20, 2);
    startingPoint(single);
    startingPoint(atOnce);
    QSignalSpy singleBlocks(&single, &Sheet::cellsChanged);
    QSignalSpy rowBlocks(&atOnce, &Sheet::cellsChanged);
    QSignalSpy rowCells(&atOnce, &Sheet::cellChanged);
    const auto rows = rowTexts();
    {
        SheetBulkWrite write(single);
        for (int row = 1; row <= int(rows.size()); ++row)
            for (const CellText& t : rows[row - 1])
                single.setText(t.column, row, t.text);
    }
    {
        SheetBulkWrite write(atOnce);
        for (int row = 1; row <= int(rows.size()); ++row)
            atOnce.setRowTexts(row, rows[row - 1]);
    }
    EXPECT_EQ(contents(atOnce), contents(single));
    EXPECT_EQ(formulas(atOnce), formulas(single));
    EXPECT_EQ(atOnce.text(12, 2), single.text(12, 2));
    EXPECT_EQ(rowCells.count(), 0);
    ASSERT_EQ(rowBlocks.count(), 1);
    ASSERT_EQ(singleBlocks.count(), 1);
    EXPECT_EQ(rowBlocks.at(0).at(0).value<Block>(), singleBlocks.at(0).at(0).value<Block>());

    // Outside a bulk write a row is one of its own; later edits recompute as usual.
    atOnce.setRowTexts(13, std::vector<CellText>{{6, QStringLiteral("4")}, {4, QStringLiteral("250")}});
    single.setText(6, 13, "4");
    single.setText(4, 13, "250");
    EXPECT_EQ(rowBlocks.count(), 2);
    // The cells written and the formula reading one of them (column 7), no more.
    EXPECT_EQ(rowBlocks.at(1).at(0).value<Block>(), (Block{4, 13, 7, 13}));
    atOnce.setText(6, 2, "7");
    single.setText(6, 2, "7");
    EXPECT_EQ(contents(atOnce), contents(single));
    EXPECT_EQ(formulas(atOnce), formulas(single));
}

// Rows read one after another share the texts they repeat; each cell still
// holds its own text and the number it reads as.
TEST(BulkWrite, RowsSharingATextEachReadItAsTheirOwn)
{
    Sheet s(3, 3);
    const QString twelve = QStringLiteral("12"), letter = QStringLiteral("A");
    s.setRowTexts(1, std::vector<CellText>{{1, twelve}, {2, letter}});
    s.setRowTexts(2, std::vector<CellText>{{1, twelve}, {2, letter}});
    s.setRowTexts(3, std::vector<CellText>{{1, QStringLiteral("13")}, {2, twelve}});
    s.setFormula(3, 1, QStringLiteral("A1+A2+A3+B3"));
    EXPECT_EQ(s.number(1, 2), 12);
    EXPECT_EQ(s.text(2, 2), "A");
    EXPECT_EQ(s.number(2, 2), 0);
    EXPECT_EQ(s.number(1, 3), 13);
    EXPECT_EQ(s.number(2, 3), 12);
    EXPECT_EQ(s.text(3, 1), "49");
}

// While an edit is handled, the formulas wait for a read: every value read is
// current, writes with no read between them recompute once, and the sheet
// ends as the same writes one by one leave it.
TEST(RecalculateOnRead, ReadsAreCurrentAndUnreadWritesRecomputeOnce)
{
    Sheet single(12, 2), lazy(12, 2);
    prepare(single);
    prepare(lazy);
    fill(single);
    fill(lazy);
    QSignalSpy weights(&lazy, &Sheet::cellChanged);
    const auto weightChanges = [&] {
        int count = 0;
        for (const auto& change : weights)
            count += change.at(0).toInt() == 12 && change.at(1).toInt() == 2;
        return count;
    };
    {
        SheetRecalculateOnRead edit(lazy);
        for (Sheet* s : {&single, &lazy})
            s->setText(6, 9, "7");
        EXPECT_EQ(lazy.text(11, 9), single.text(11, 9));
        EXPECT_EQ(lazy.number(12, 2), single.number(12, 2));
        for (const QString& pieces : {"8", "9", "10"})
            for (Sheet* s : {&single, &lazy})
                s->setText(6, 9, pieces);
        EXPECT_EQ(weightChanges(), 1); // the one read so far
    }
    EXPECT_EQ(weightChanges(), 2);
    EXPECT_EQ(contents(lazy), contents(single));
    // After it every write recomputes again.
    lazy.setText(6, 10, "3");
    EXPECT_EQ(weightChanges(), 3);
}
