/*
 * Tests how row and column changes on a Sheet rewrite formula references, move per-row state such
 * as hidden rows, locks and colours, and keep the cursor in range. Cells are addressed column
 * first, then row. A "#" in a formula stands for the formula's own row, so such a formula keeps
 * its text when its row moves.
 */
#include "GridTestSupport.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {

// Column A holds 10, 20, 30, 40, 50 in rows 1 to 5.
Sheet& numbered(Sheet& sheet)
{
    sheet.setColumnCount(6);
    sheet.setRowCount(5);
    for (int r = 1; r <= 5; ++r)
        sheet.setText(1, r, QString::number(10 * r));
    return sheet;
}

} // namespace

TEST(Rows, InsertingMovesReferencesAndOwnRowFormulasKeepTheirRow)
{
    Sheet sheet;
    numbered(sheet);
    sheet.setFormula(2, 1, "A5*2");
    sheet.setFormula(3, 1, "Sum(A1:A5)");
    sheet.setFormula(4, 4, "A#+1");
    // Inserting at row 3 pushes rows 3 to 5 down. A5 becomes A6 and still reads 50, the Sum widens
    // to A1:A6 for 150, and the formula from row 4 now reads A5 = 40.
    sheet.insertRows(3);
    EXPECT_EQ(sheet.rowCount(), 6);
    EXPECT_EQ(sheet.formula(2, 1), "A6*2");
    EXPECT_EQ(sheet.text(2, 1), "100");
    EXPECT_EQ(sheet.formula(3, 1), "Sum(A1:A6)");
    EXPECT_EQ(sheet.text(3, 1), "150");
    EXPECT_EQ(sheet.formula(4, 5), "A#+1"); // moved down with its row
    EXPECT_EQ(sheet.text(4, 5), "41");
    EXPECT_EQ(sheet.text(1, 3), "");
    sheet.setText(1, 3, "5"); // the new row is inside the Sum
    EXPECT_EQ(sheet.text(3, 1), "155");
}

TEST(Rows, DeletingMakesReferencesToTheRowErrorsAndNarrowsRanges)
{
    Sheet sheet;
    numbered(sheet);
    sheet.setFormula(2, 1, "A3+A5");
    sheet.setFormula(3, 1, "Sum(A2:A5)");
    sheet.setFormula(4, 4, "A#*2");
    // Deleting row 3 leaves 10, 20, 40, 50. The reference to A3 has no row left, A5 becomes A4,
    // and the Sum over rows 2 to 4 gives 20 + 40 + 50 = 110.
    sheet.deleteRows(3);
    EXPECT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.formula(2, 1), "#REF!+A4");
    EXPECT_EQ(sheet.text(2, 1), "#REF!");
    EXPECT_EQ(sheet.formula(3, 1), "Sum(A2:A4)");
    EXPECT_EQ(sheet.text(3, 1), "110");
    EXPECT_EQ(sheet.text(4, 3), "80");
}

TEST(Rows, FormulasWhoseTextDoesNotChangeStillFollowTheRowsTheyRead)
{
    Sheet sheet;
    numbered(sheet);
    sheet.setFormula(3, 5, "Sum(A1:A#)"); // running total down to its own row
    sheet.setFormula(4, 5, "C#*2");       // reads it
    sheet.setNameResolver([](const QString& word) -> std::optional<NameTarget> {
        return word == "Tercera" ? std::optional<NameTarget>(NameTarget{1, 3, false}) : std::nullopt;
    });
    sheet.setFormula(5, 1, "Tercera+1"); // a word for the fixed cell A3
    EXPECT_EQ(sheet.text(3, 5), "150");
    EXPECT_EQ(sheet.text(5, 1), "31");
    // After deleting row 2 the column reads 10, 30, 40, 50, so the total down to row 4 is 130. The
    // named cell stays fixed at A3, which now holds 40.
    sheet.deleteRows(2);
    EXPECT_EQ(sheet.text(3, 4), "130");
    EXPECT_EQ(sheet.text(4, 4), "260");
    EXPECT_EQ(sheet.text(5, 1), "41"); // A3 now holds the old row 4
    // Inserting at row 1 moves the total to row 5 over an empty A1, so it stays 130. The name
    // still points at A3, which holds 30 again.
    sheet.insertRows(1);
    EXPECT_EQ(sheet.text(3, 5), "130");
    EXPECT_EQ(sheet.text(5, 2), "31");
}

TEST(Rows, DeletingASelectedBlockOfBarRowsRecomputesTheElementWeight)
{
    Sheet sheet;
    test::fillBarGrid(sheet, 10);
    sheet.setSelection({1, 4, 1, 6});
    const int first = sheet.selectionFirstRow();
    // The count is taken before the loop because each deletion changes the selection.
    const int rows = sheet.selectionLastRow() - first + 1;
    for (int i = 0; i < rows; ++i)
        sheet.deleteRows(sheet.selectionFirstRow());
    EXPECT_EQ(sheet.rowCount(), 7);
    EXPECT_EQ(sheet.text(4, 4), "107"); // the old row 7
    // Each of the three deletions narrows the column range by one, from K1000 to K997.
    EXPECT_EQ(sheet.formula(12, 2), "Sum(K1:K997)");
    EXPECT_NEAR(sheet.number(12, 2), test::expectedElementWeight(sheet), 1e-9);
    EXPECT_EQ(sheet.formula(11, 7), "J#*G#");
}

TEST(Rows, InsertedRowsGetTheColumnFormulas)
{
    Sheet sheet;
    test::fillBarGrid(sheet, 5);
    // The two rows inserted at row 2 take the column formulas of columns G and K, and the range
    // grows by two to K1002.
    sheet.insertRows(2, 2);
    EXPECT_EQ(sheet.formula(7, 2), "2*F#");
    EXPECT_EQ(sheet.formula(11, 3), "J#*G#");
    sheet.setText(4, 3, "200");
    sheet.setText(6, 3, "1");
    EXPECT_EQ(sheet.text(11, 3), "3.976");
    EXPECT_NEAR(sheet.number(12, 4), test::expectedElementWeight(sheet), 1e-9); // L2 moved to L4
    EXPECT_EQ(sheet.formula(12, 4), "Sum(K1:K1002)");
}

TEST(Rows, AppendingBelowTheLastRowMovesNothing)
{
    Sheet sheet;
    test::fillBarGrid(sheet, 5);
    // Row 6 on a five-row grid is one past the end, so the insert only appends and no reference
    // moves.
    sheet.insertRows(6);
    EXPECT_EQ(sheet.rowCount(), 6);
    EXPECT_EQ(sheet.formula(12, 2), "Sum(K1:K1000)");
    sheet.setText(4, 6, "100");
    sheet.setText(6, 6, "1");
    EXPECT_NEAR(sheet.number(12, 2), test::expectedElementWeight(sheet), 1e-9);
}

TEST(Rows, ShrinkingKeepsReferencesPastTheEnd)
{
    Sheet sheet;
    test::fillBarGrid(sheet, 20);
    sheet.setRowCount(3);
    EXPECT_EQ(sheet.formula(12, 2), "Sum(K1:K1000)");
    EXPECT_NEAR(sheet.number(12, 2), test::expectedElementWeight(sheet), 1e-9);
    // Emptying the sheet drops all cell data and the L2 formula. Rows added back start empty but
    // take the column formulas.
    sheet.setRowCount(0);
    sheet.setRowCount(4);
    EXPECT_EQ(sheet.text(4, 1), "");
    EXPECT_FALSE(sheet.hasFormula(12, 2));
    EXPECT_EQ(sheet.formula(11, 4), "J#*G#"); // the column formulas stay
}

TEST(Rows, HiddenRowsMoveWithTheirRows)
{
    Sheet sheet;
    numbered(sheet);
    sheet.setRowHidden(4, true);
    sheet.insertRows(1);
    EXPECT_FALSE(sheet.isRowHidden(4));
    EXPECT_TRUE(sheet.isRowHidden(5));
    EXPECT_EQ(sheet.text(1, 5), "40");
    // Deleting rows 2 and 3 brings the hidden row 5 up to row 3.
    sheet.deleteRows(2, 2);
    EXPECT_TRUE(sheet.isRowHidden(3));
    sheet.setRowHidden(3, false);
    EXPECT_FALSE(sheet.isRowHidden(3));
}

TEST(Rows, FormatsAndLocksMoveWithTheirRowsAndNewRowsFollowTheColumn)
{
    Sheet sheet;
    numbered(sheet);
    sheet.setColumnLocked(2, true);
    sheet.setLocked({3, 2, 3, 2}, true);
    sheet.setBackColor({1, 2, 6, 2}, QColor(128, 255, 255));
    sheet.insertRows(1);
    // C2 was locked cell by cell, so its lock moved to C3 with its row. The new row 2 has no cell
    // lock in column C.
    EXPECT_TRUE(sheet.isLocked(3, 3));
    EXPECT_FALSE(sheet.isLocked(3, 2));
    EXPECT_EQ(sheet.backColor(6, 3), QColor(128, 255, 255));
    EXPECT_TRUE(sheet.isLocked(2, 1)); // a new row follows its column
    sheet.setColumnLocked(2, false);
    // B4 was locked only through its column, so unlocking the column frees it.
    EXPECT_FALSE(sheet.isLocked(2, 4));
}

TEST(Rows, TheCursorStaysInsideTheSheet)
{
    Sheet sheet;
    numbered(sheet);
    sheet.setActiveCell(3, 5);
    sheet.setSelection({1, 4, 2, 5});
    // Deleting rows 4 and 5 leaves three rows, so the active cell and the selection are pulled up
    // to row 3.
    sheet.deleteRows(4, 2);
    EXPECT_EQ(sheet.activeRow(), 3);
    EXPECT_EQ(sheet.activeColumn(), 3);
    EXPECT_EQ(sheet.selectionFirstRow(), 3);
    EXPECT_EQ(sheet.selectionLastRow(), 3);
}

TEST(Rows, ClearingDataKeepsFormatsAndLocks)
{
    Sheet sheet;
    numbered(sheet);
    sheet.setFormula(2, 2, "A2*2");
    sheet.setPicture(3, 2, "/tmp/f.jpg");
    sheet.setBackColor({1, 2, 3, 2}, QColor(255, 255, 128));
    sheet.setLocked({1, 2, 1, 2}, true);
    // Only row 2's text, formula and picture are removed. Its colour and lock stay, and row 3 is
    // untouched.
    sheet.clearData(sheet.wholeRows(2, 2));
    EXPECT_EQ(sheet.text(1, 2), "");
    EXPECT_FALSE(sheet.hasFormula(2, 2));
    EXPECT_EQ(sheet.picture(3, 2), "");
    EXPECT_EQ(sheet.backColor(3, 2), QColor(255, 255, 128));
    EXPECT_TRUE(sheet.isLocked(1, 2));
    EXPECT_EQ(sheet.text(1, 3), "30");
}

TEST(Rows, DroppedColumnsReadAsBadReferences)
{
    Sheet sheet;
    numbered(sheet);
    sheet.setText(6, 1, "7");
    sheet.setFormula(2, 1, "F1+A1");
    // Dropping column F leaves the reference F1 with no cell, so the formula shows #REF!.
    sheet.setColumnCount(5);
    EXPECT_EQ(sheet.text(2, 1), "#REF!");
}
