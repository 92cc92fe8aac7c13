/*
 * Checks what the sheet reports through its signals and which user-driven calls it refuses while
 * program calls still succeed. QSignalSpy keeps the arguments of each emission, and the tests read
 * them by position.
 */
#include "GridTestSupport.h"
#include "grid/Sheet.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace cv;

// Argument 2 of cellChanged is the source and argument 1 is the row. A user edit of A1 emits A1 as
// User and then B1 as Recalc. The third argument of editFinished is true only when the text really
// changed.
TEST(Events, TheSourceOfAChangeTellsUserFromProgram)
{
    Sheet sheet(4, 3);
    sheet.setFormula(2, 1, "A1*2");
    QSignalSpy changed(&sheet, &Sheet::cellChanged);
    QSignalSpy finished(&sheet, &Sheet::editFinished);

    EXPECT_TRUE(sheet.userEdit(1, 1, "4"));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][2].value<ChangeSource>(), ChangeSource::User);
    EXPECT_EQ(changed[1][1].toInt(), 1);
    EXPECT_EQ(changed[1][2].value<ChangeSource>(), ChangeSource::Recalc);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished[0][2].toBool());

    changed.clear();
    sheet.setText(1, 1, "5");
    EXPECT_EQ(changed[0][2].value<ChangeSource>(), ChangeSource::Program);

    changed.clear();
    sheet.userEdit(1, 1, "5"); // same text: an edit without a change
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(finished.last()[2].toBool());
}

// Column B rows 1 to 3 are locked and C1 holds a picture; column 9 lies outside the four columns.
// User edits of all three are refused with no signal, but setText from the program still writes.
// Unlocking B2 alone leaves B3 locked.
TEST(Events, LockedAndPictureCellsRefuseTheUserButNotTheProgram)
{
    Sheet sheet(4, 3);
    sheet.setLocked({2, 1, 2, 3}, true);
    sheet.setPicture(3, 1, "/tmp/figura.jpg");
    QSignalSpy changed(&sheet, &Sheet::cellChanged);
    EXPECT_FALSE(sheet.userEdit(2, 2, "x"));
    EXPECT_FALSE(sheet.userEdit(3, 1, "x"));
    EXPECT_FALSE(sheet.userEdit(9, 1, "x"));
    EXPECT_EQ(changed.count(), 0);
    sheet.setText(2, 2, "x");
    EXPECT_EQ(sheet.text(2, 2), "x");
    sheet.setLocked({2, 2, 2, 2}, false);
    EXPECT_TRUE(sheet.userEdit(2, 2, "y"));
    EXPECT_TRUE(sheet.isLocked(2, 3));
}

// The handler gets the row being left and the target column, and sets *cancel. A cancelled move
// keeps the active cell and emits no activeCellChanged; once allowed, the move emits it once.
TEST(Events, LeavingACellCanBeCancelled)
{
    Sheet sheet(5, 5);
    sheet.setActiveCell(1, 1);
    QSignalSpy moved(&sheet, &Sheet::activeCellChanged);
    bool refuse = true;
    int fromRow = 0, toColumn = 0;
    QObject::connect(&sheet, &Sheet::leavingCell, [&](int, int row, int newColumn, int, bool* cancel) {
        fromRow = row;
        toColumn = newColumn;
        *cancel = refuse;
    });
    EXPECT_FALSE(sheet.userMoveTo(5, 2));
    EXPECT_EQ(sheet.activeCell(), (CellAddress{1, 1}));
    EXPECT_EQ(fromRow, 1);
    EXPECT_EQ(toColumn, 5);
    EXPECT_EQ(moved.count(), 0);
    refuse = false;
    EXPECT_TRUE(sheet.userMoveTo(5, 2));
    EXPECT_EQ(sheet.activeColumn(), 5);
    EXPECT_EQ(sheet.activeRow(), 2);
    EXPECT_EQ(moved.count(), 1);
}

// The picture cell at (1,2) emits pictureCellClicked as well as cellClicked, so cellClicked counts
// 2. A right click on the header of row 9, past the four rows, emits nothing.
TEST(Events, ClicksAndRightClicksAreReported)
{
    Sheet sheet(14, 4);
    sheet.setPicture(1, 2, "/tmp/f.jpg");
    QSignalSpy clicked(&sheet, &Sheet::cellClicked);
    QSignalSpy picture(&sheet, &Sheet::pictureCellClicked);
    QSignalSpy right(&sheet, &Sheet::cellRightClicked);
    QSignalSpy header(&sheet, &Sheet::rowHeaderRightClicked);
    sheet.userClick(5, 3);
    sheet.userClick(1, 2);
    sheet.userRightClick(5, 1);
    sheet.userRowHeaderRightClick(4);
    sheet.userRowHeaderRightClick(9); // no such row
    EXPECT_EQ(clicked.count(), 2);
    ASSERT_EQ(picture.count(), 1);
    EXPECT_EQ(picture[0][1].toInt(), 2);
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right[0][0].toInt(), 5);
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header[0][0].toInt(), 4);
}

// Combo items count from 0, so index 1 is the second item added; an index past the end gives empty
// text. A cell's own tip takes the place of its column's tip, and a column with no tip gives empty
// text.
TEST(Events, ComboItemsAndTipsBelongToColumns)
{
    Sheet sheet(5, 3);
    sheet.addComboItem(3, "No. 3");
    sheet.addComboItem(3, "No. 4");
    EXPECT_EQ(sheet.cellKind(3, 2), CellKind::Combo);
    EXPECT_EQ(sheet.comboItemCount(3), 2);
    EXPECT_EQ(sheet.comboItem(3, 1), "No. 4");
    EXPECT_EQ(sheet.comboItem(3, 5), "");
    EXPECT_TRUE(sheet.userEdit(3, 2, "No. 7")); // typing is allowed too
    sheet.setColumnToolTip(5, "Si desea cambiar la figura de Click derecho");
    sheet.setToolTip(5, 2, "otra");
    EXPECT_EQ(sheet.toolTip(5, 1), "Si desea cambiar la figura de Click derecho");
    EXPECT_EQ(sheet.toolTip(5, 2), "otra");
    EXPECT_EQ(sheet.toolTip(4, 1), "");
}
