/*
 * Checks SheetTableModel, the Qt item model over a Sheet: model indexes are zero-based (row,
 * column) while the sheet is one-based (column, row). Roles give shown text, formula source,
 * colours, fonts, tips, pictures and cell kind; setData goes through as a user edit, and changes
 * in the sheet reach the view as dataChanged. QAbstractItemModelTester watches the model through
 * row and column changes.
 */
#include "GridTestSupport.h"
#include "grid/SheetTableModel.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFont>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace cv;

// model.index(0, 1) is sheet B1, which shows 0.25 and keeps "1/4" in FormulaRole. Only row 1 is
// coloured, so row 2 has no background value. Horizontal headers default to letters, and vertical
// headers count from 1.
TEST(Model, ShowsTextsColoursFontsAndTips)
{
    Sheet sheet(5, 3);
    SheetTableModel model(&sheet);
    sheet.setText(1, 1, "4300L");
    sheet.setFormula(2, 1, "1/4");
    sheet.setBackColor({1, 1, 5, 1}, QColor(255, 255, 128));
    sheet.setBold({2, 1, 2, 1}, true);
    sheet.setColumnToolTip(1, "Recuerde");
    sheet.setColumnHeader(3, "Diametro");

    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "4300L");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "0.25");
    EXPECT_EQ(model.data(model.index(0, 1), SheetTableModel::FormulaRole).toString(), "1/4");
    EXPECT_EQ(model.data(model.index(0, 4), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 128));
    EXPECT_FALSE(model.data(model.index(1, 4), Qt::BackgroundRole).isValid());
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model.data(model.index(2, 0), Qt::ToolTipRole).toString(), "Recuerde");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "A");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Diametro");
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), "2");
}

// A colour laid over cells of different looks keeps what else each had.
TEST(Model, AColourOverMixedLooksKeepsEachCellsOwn)
{
    // Bold is set on B1, D1 and E1 before one colour covers A1:F2; each cell gets the colour, and
    // bold stays only where it was set.
    Sheet sheet(6, 2);
    sheet.setBold({2, 1, 2, 1}, true);
    sheet.setBold({4, 1, 5, 1}, true);
    sheet.setBackColor({1, 1, 6, 2}, QColor(255, 255, 128));
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= 6; ++column) {
            EXPECT_EQ(sheet.backColor(column, row), QColor(255, 255, 128)) << column << "," << row;
            EXPECT_EQ(sheet.isBold(column, row), row == 1 && (column == 2 || column == 4 || column == 5)) << column << "," << row;
        }
}

// Locked and picture cells lose ItemIsEditable. setData on A2 succeeds as one User change; on
// locked B2 it returns false and emits nothing.
TEST(Model, LockedAndPictureCellsAreNotEditableAndEditsAreUserEdits)
{
    Sheet sheet(4, 2);
    SheetTableModel model(&sheet);
    sheet.setLocked({2, 1, 2, 2}, true);
    sheet.setPicture(3, 1, "/tmp/f.jpg");
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_EQ(model.data(model.index(0, 2), SheetTableModel::PictureRole).toString(), "/tmp/f.jpg");
    EXPECT_EQ(model.data(model.index(0, 2), SheetTableModel::CellKindRole).toInt(), int(CellKind::Picture));

    QSignalSpy changed(&sheet, &Sheet::cellChanged);
    EXPECT_TRUE(model.setData(model.index(1, 0), "7"));
    EXPECT_FALSE(model.setData(model.index(1, 1), "7"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][2].value<ChangeSource>(), ChangeSource::User);
    EXPECT_EQ(sheet.text(1, 2), "7");
}

// Model (9, 5) is F10; the view must hear of F10, G10, K10 and L2, and not of J10, which reads
// only D.
TEST(Model, RecalculatedCellsAreAnnouncedToTheView)
{
    Sheet sheet;
    test::fillBarGrid(sheet, 50);
    SheetTableModel model(&sheet);
    QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
    model.setData(model.index(9, 5), "3"); // F10
    QSet<QPair<int, int>> cells;
    for (const auto& args : dataChanged)
        cells.insert({args[0].toModelIndex().row(), args[0].toModelIndex().column()});
    EXPECT_EQ(cells, (QSet<QPair<int, int>>{{9, 5}, {9, 6}, {9, 10}, {1, 11}}));
}

// In Fatal mode the tester aborts at the first inconsistent signal, through inserts, deletes,
// growing, shrinking to zero rows and hiding a column.
TEST(Model, StaysConsistentThroughRowAndColumnChanges)
{
    Sheet sheet;
    SheetTableModel model(&sheet);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    test::fillBarGrid(sheet, 12);
    sheet.insertRows(3, 2);
    sheet.deleteRows(1, 3);
    sheet.insertRows(sheet.rowCount() + 1);
    sheet.setRowCount(4);
    sheet.setRowCount(0);
    sheet.setColumnCount(10);
    sheet.setRowCount(6);
    sheet.setColumnHidden(2, true);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.columnCount(), 10);
}

// The shown text rounds to at most two decimals, so -0.001 shows "0", while EditRole keeps the
// sheet's full text. Typed text is shown as typed.
TEST(Model, ComputedNumbersShowTwoDecimalsAtMostAndKeepThemAll)
{
    Sheet sheet(2, 1);
    SheetTableModel model(&sheet);
    const struct {
        const char* formula;
        const char* shown;
    } cases[] = {{"88.48994143", "88.49"}, {"1/3", "0.33"}, {"10/4", "2.5"}, {"2.0001", "2"}, {"-0.001", "0"}};
    for (const auto& c : cases) {
        sheet.setFormula(1, 1, c.formula);
        EXPECT_EQ(model.data(model.index(0, 0)).toString(), c.shown) << c.formula;
        EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString(), sheet.text(1, 1)) << c.formula;
    }
    sheet.setText(2, 1, "4300L");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "4300L");
}
