/*
 * Tests the sheet's clipboard path: userCopy turns a block of cells into tab-separated text with
 * CRLF row ends, userPaste writes such text from a top-left cell and returns a PasteReport, and
 * the TabText helpers build and parse that text.
 */
#include "GridTestSupport.h"
#include "grid/Sheet.h"
#include "grid/TabText.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace cv;

TEST(Paste, CopyGivesTabSeparatedValuesOfTheBlock)
{
    Sheet sheet(4, 3);
    sheet.setText(1, 1, "4300L");
    sheet.setText(2, 1, "No. 4");
    sheet.setFormula(3, 1, "2*1.5");
    sheet.setText(1, 2, "con\ttab");
    QSignalSpy copied(&sheet, &Sheet::copied);
    // The formula cell copies as its value 3, and the text holding a tab is quoted. The two empty
    // cells of row 2 still give their empty fields.
    EXPECT_EQ(sheet.userCopy({1, 1, 3, 2}), "4300L\tNo. 4\t3\r\n\"con\ttab\"\t\t\r\n");
    EXPECT_EQ(copied.count(), 1);
}

TEST(Paste, PastingSkipsLockedCellsAndReportsThem)
{
    Sheet sheet(4, 3);
    sheet.setText(2, 2, "keep");
    sheet.setLocked({2, 2, 2, 2}, true);
    QSignalSpy pasted(&sheet, &Sheet::pasted);
    QSignalSpy changed(&sheet, &Sheet::cellChanged);
    // Four text rows go from A1 into a three-row sheet. Rows 1 to 3 give 3 + 2 + 2 = 7 writes,
    // since B2 is locked, and the fourth row counts as outside.
    const PasteReport report = sheet.userPaste(1, 1, "a\tb\tc\r\nd\te\tf\r\ng\th\r\ni\r\n");
    EXPECT_EQ(report.written, 7);
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_EQ(report.skipped[0], (CellAddress{2, 2}));
    EXPECT_EQ(report.outside, 1); // the row "i" falls below the sheet
    EXPECT_EQ(report.block, (Block{1, 1, 3, 3}));
    EXPECT_EQ(sheet.text(2, 2), "keep");
    EXPECT_EQ(sheet.text(3, 2), "f");
    EXPECT_EQ(sheet.text(2, 3), "h");
    EXPECT_EQ(pasted.count(), 1);
    // The third argument of the first cellChanged signal records that the change came from a
    // paste.
    EXPECT_EQ(changed[0][2].value<ChangeSource>(), ChangeSource::Paste);
}

TEST(Paste, PastedTextNeverBecomesAFormula)
{
    Sheet sheet(3, 2);
    sheet.userPaste(1, 1, "=1+2\tSum(A1:A2)");
    EXPECT_EQ(sheet.text(1, 1), "=1+2");
    EXPECT_FALSE(sheet.hasFormula(1, 1));
    EXPECT_FALSE(sheet.hasFormula(2, 1));
}

TEST(Paste, PastedNumbersFeedTheFormulas)
{
    Sheet sheet(3, 4);
    sheet.setFormula(3, 1, "Sum(A1:B4)");
    // Rows may end in a bare LF. A2, B2, A3 and B3 get 1.5, 2, 3 and 4, so the Sum gives 10.5.
    sheet.userPaste(1, 2, "1.5\t2\n3\t4");
    EXPECT_EQ(sheet.text(3, 1), "10.5");
}

TEST(Paste, TabTextReadsWhatItWrites)
{
    const QList<QStringList> rows = {{"a", "b\tc", "d\"e"}, {"", "línea\nnueva", ""}, {"x"}};
    EXPECT_EQ(fromTabText(toTabText(rows)), rows);
    EXPECT_EQ(fromTabText("uno"), (QList<QStringList>{{"uno"}}));
    // A lone CR also ends a row.
    EXPECT_EQ(fromTabText("a\tb\rc\td"), (QList<QStringList>{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(fromTabText("\"abierta\tx"), (QList<QStringList>{{"\"abierta", "x"}}));
    EXPECT_TRUE(fromTabText("").isEmpty());
}
