// The grid in a real QTableView (offscreen): the binding and the delegates.
#include "GridTestSupport.h"
#include "grid/SheetTableModel.h"
#include "ui/SheetDelegates.h"
#include "ui/SheetViewBinding.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace cv;

TEST(View, HiddenRowsFollowTheSheetThroughInsertsAndDeletes)
{
    Sheet sheet(5, 6);
    QTableView view;
    SheetViewBinding binding(sheet, &view);
    sheet.setRowHidden(3, true);
    EXPECT_TRUE(view.isRowHidden(2));
    sheet.insertRows(1);
    EXPECT_TRUE(view.isRowHidden(3));
    EXPECT_FALSE(view.isRowHidden(2));
    sheet.deleteRows(1, 2);
    EXPECT_TRUE(view.isRowHidden(1));
    sheet.setColumnHidden(4, true);
    EXPECT_TRUE(view.isColumnHidden(3));
    sheet.setRowCount(2);
    sheet.setRowCount(4);
    EXPECT_TRUE(view.isRowHidden(1));
    EXPECT_FALSE(view.isRowHidden(2));
    EXPECT_FALSE(view.isRowHidden(3));
}

// A long list is loaded row by row: the view keeps up with each row in the
// same time, not in a time that grows with the rows already there.
TEST(View, RowsAddedOneByOneCostWhatTheyAreNotWhatIsAbove)
{
    Sheet sheet(5, 1);
    QTableView view;
    SheetViewBinding binding(sheet, &view);
    sheet.setRowHidden(1, true);
    QElapsedTimer clock;
    clock.start();
    for (int row = 2; row <= 40000; ++row)
        sheet.insertRows(row, 1);
    // Telling the view every row's state at each insert took 2.8 s here for
    // half as many rows (four times that for these); row by row, hundredths.
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_TRUE(view.isRowHidden(0));
    EXPECT_FALSE(view.isRowHidden(39999));
}

TEST(View, ACancelledMoveLeavesTheCursorWhereItWas)
{
    Sheet sheet(5, 5);
    QTableView view;
    SheetViewBinding binding(sheet, &view);
    QObject::connect(&sheet, &Sheet::leavingCell,
                     [](int, int, int newColumn, int, bool* cancel) { *cancel = newColumn == 5; });
    view.setCurrentIndex(binding.model()->index(1, 1));
    EXPECT_EQ(sheet.activeCell(), (CellAddress{2, 2}));
    view.setCurrentIndex(binding.model()->index(1, 4));
    EXPECT_EQ(sheet.activeCell(), (CellAddress{2, 2}));
    EXPECT_EQ(view.currentIndex(), binding.model()->index(1, 1));
    sheet.setActiveCell(3, 4); // the program moves the cursor
    EXPECT_EQ(view.currentIndex(), binding.model()->index(3, 2));
}

TEST(View, CtrlCAndCtrlVGoThroughTheClipboard)
{
    Sheet sheet(4, 4);
    QTableView view;
    SheetViewBinding binding(sheet, &view);
    sheet.setText(1, 1, "4300L");
    sheet.setText(2, 1, "No. 4");
    sheet.setLocked({2, 3, 2, 3}, true);
    view.selectionModel()->select(QItemSelection(binding.model()->index(0, 0), binding.model()->index(0, 1)),
                                  QItemSelectionModel::ClearAndSelect);
    QSignalSpy copied(&sheet, &Sheet::copied);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "4300L\tNo. 4\r\n");
    EXPECT_EQ(copied.count(), 1);

    sheet.setActiveCell(1, 3);
    QSignalSpy pasted(&sheet, &Sheet::pasted);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(pasted.count(), 1);
    EXPECT_EQ(sheet.text(1, 3), "4300L");
    EXPECT_EQ(sheet.text(2, 3), ""); // locked
    EXPECT_EQ(pasted[0][0].value<PasteReport>().skipped.size(), 1);
}

TEST(View, ComboCellsAreEditedWithTheirColumnsItems)
{
    Sheet sheet(4, 2);
    sheet.setComboItems(3, {"No. 3", "No. 4", "No. 5"});
    SheetTableModel model(&sheet);
    SheetItemDelegate delegate;
    QWidget parent;
    const QModelIndex index = model.index(0, 2);
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, index));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    combo->setCurrentText("No. 4");
    delegate.setModelData(combo, &model, index);
    EXPECT_EQ(sheet.text(3, 1), "No. 4");
}
