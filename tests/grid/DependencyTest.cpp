/*
 * Checks that a formula follows the cells it reads: each test edits cells of a Sheet and reads
 * back either the shown text or the cellChanged emissions. The record helper gathers each emission
 * made during one action, so a test can compare their order and source as a whole vector. The
 * bar-grid tests use fillBarGrid and compare L2 against test::expectedElementWeight, which adds up
 * the same weight straight from columns D and F.
 */
#include "GridTestSupport.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace cv;

namespace {

// One cellChanged emission; the defaulted equality lets EXPECT_EQ compare whole vectors of them,
// order included.
struct Recorded {
    int column;
    int row;
    ChangeSource source;
    friend bool operator==(const Recorded&, const Recorded&) = default;
};

// The lambda holds changes by reference, so the connection must end before the vector goes out of
// scope; otherwise a later emission would write into a destroyed vector.
std::vector<Recorded> record(Sheet& sheet, const std::function<void()>& action)
{
    std::vector<Recorded> changes;
    auto connection = QObject::connect(&sheet, &Sheet::cellChanged, [&](int c, int r, ChangeSource s) {
        changes.push_back({c, r, s});
    });
    action();
    QObject::disconnect(connection);
    return changes;
}

} // namespace

// Traced: A1=2 gives B1=4, C1=5, D1=5+4=9; A1=5 gives B1=10, C1=11, D1=21; an emptied A1 reads as
// 0, so B1=0, C1=1 and D1=1.
TEST(Dependencies, AFormulaFollowsTheCellsItReadsThroughAChain)
{
    Sheet sheet(5, 5);
    sheet.setText(1, 1, "2");
    sheet.setFormula(2, 1, "A1*2");
    sheet.setFormula(3, 1, "B1+1");
    sheet.setFormula(4, 1, "C1+B1");
    EXPECT_EQ(sheet.text(4, 1), "9");
    sheet.setText(1, 1, "5");
    EXPECT_EQ(sheet.text(3, 1), "11");
    EXPECT_EQ(sheet.text(4, 1), "21");
    sheet.setText(1, 1, "");
    EXPECT_EQ(sheet.text(4, 1), "1");
}

// Editing F500 must touch only its chain: G500 (2*F#), K500 (J#*G#) and L2, in that order and
// after the edited cell itself. J500 reads only D, so it must not appear, and no other row may
// either.
TEST(Dependencies, AnEditRecomputesOnlyWhatDependsOnIt)
{
    Sheet sheet;
    test::fillBarGrid(sheet, 1000);
    const auto changes = record(sheet, [&] { sheet.setText(6, 500, "9"); });
    const std::vector<Recorded> expected = {
        {6, 500, ChangeSource::Program},
        {7, 500, ChangeSource::Recalc},
        {11, 500, ChangeSource::Recalc},
        {12, 2, ChangeSource::Recalc},
    };
    EXPECT_EQ(changes, expected);
    EXPECT_NEAR(sheet.number(12, 2), test::expectedElementWeight(sheet), 1e-9);
}

TEST(Dependencies, TheColumnSumFollowsEveryKindOfChangeInItsRange)
{
    Sheet sheet(3, 5);
    sheet.setFormula(3, 1, "Sum(A1:A100)");
    sheet.setText(1, 1, "1.5");
    sheet.setText(1, 2, "2");
    EXPECT_EQ(sheet.text(3, 1), "3.5");
    sheet.setText(1, 2, "dos"); // plain text adds nothing
    EXPECT_EQ(sheet.text(3, 1), "1.5");
    sheet.setFormula(1, 3, "1/0");
    EXPECT_EQ(sheet.text(3, 1), "#DIV/0!");
    sheet.setFormula(1, 3, "B1*4");
    sheet.setText(2, 1, "2");
    EXPECT_EQ(sheet.text(3, 1), "9.5");
    sheet.setRowCount(8); // new rows inside the range
    sheet.setText(1, 8, "0.5");
    EXPECT_EQ(sheet.text(3, 1), "10");
    sheet.setRowCount(2); // dropped rows read empty
    EXPECT_EQ(sheet.text(3, 1), "1.5");
}

// Emptied of every row (as the dimension grid is after each bar) and filled
// again, a sheet computes as a new one: no formula of the dropped rows still
// listens, the column formulas come back.
TEST(Dependencies, ASheetEmptiedAndFilledAgainComputesAsANewOne)
{
    // Sets the same cells in both sheets; it never touches B2 or D2, so those must read empty
    // after the reused sheet is refilled.
    auto fill = [](Sheet& sheet) {
        sheet.setRowCount(3);
        sheet.setText(1, 1, "4");
        sheet.setText(1, 2, "6");
        sheet.setFormula(1, 3, "A1*2");
        sheet.setFormula(4, 1, "Sum(C1:C20)");
    };
    Sheet reused(4, 0);
    reused.setColumnFormula(3, "A#+1", EmptyInputs::GiveEmpty);
    fill(reused);
    reused.setFormula(2, 2, "A1+A3");
    reused.setFormula(4, 2, "B2*10");
    reused.setRowCount(0);
    EXPECT_EQ(reused.rowCount(), 0);
    fill(reused);
    Sheet fresh(4, 0);
    fresh.setColumnFormula(3, "A#+1", EmptyInputs::GiveEmpty);
    fill(fresh);
    reused.setText(1, 1, "5");
    fresh.setText(1, 1, "5");
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 4; ++column)
            EXPECT_EQ(reused.text(column, row), fresh.text(column, row)) << column << "," << row;
    EXPECT_EQ(reused.text(4, 1), "24"); // (5+1) + (6+1) + (10+1)
    // B2's formula belonged to the dropped rows and must not come back with the new ones.
    EXPECT_EQ(reused.text(2, 2), "");
}

// After 20000 random edits to column D the total must still match the direct sum within 1e-9.
// Emptying every F cell must then show exactly "0" and not a small leftover.
TEST(Dependencies, RunningTotalsDoNotDriftOverManyEdits)
{
    Sheet sheet;
    test::fillBarGrid(sheet, 1000);
    QRandomGenerator random(7);
    for (int i = 0; i < 20000; ++i) {
        const int row = 1 + int(random.bounded(1000));
        sheet.setText(4, row, QString::number(random.bounded(120000) / 100.0, 'f', 2));
    }
    EXPECT_NEAR(sheet.number(12, 2), test::expectedElementWeight(sheet), 1e-9);
    for (int r = 1; r <= 1000; ++r)
        sheet.setText(6, r, "");
    EXPECT_EQ(sheet.text(12, 2), "0");
}

// A1 and B1 read each other, and C1 reads A1, so all three show #CIRC!. Giving B1 a plain value
// breaks the loop: A1=3+1=4, C1=4*2=8.
TEST(Dependencies, ACircularReferenceShowsAnErrorUntilItIsBroken)
{
    Sheet sheet(4, 4);
    sheet.setFormula(1, 1, "B1+1");
    sheet.setFormula(2, 1, "A1+1");
    sheet.setFormula(3, 1, "A1*2");
    EXPECT_EQ(sheet.text(1, 1), "#CIRC!");
    EXPECT_EQ(sheet.text(2, 1), "#CIRC!");
    EXPECT_EQ(sheet.text(3, 1), "#CIRC!");
    sheet.setText(2, 1, "3");
    EXPECT_EQ(sheet.text(1, 1), "4");
    EXPECT_EQ(sheet.text(3, 1), "8");
}

// C1=2*3=6; C2 lacks inputs and, with GiveEmpty, stays empty. Typed text overrides the column
// formula in C5; clearing row 5 brings the formula back, and with A5 and B5 gone its result is
// empty. An empty column formula removes it from every row.
TEST(Dependencies, ColumnFormulasReachEveryRowAndComeBackWhenACellIsEmptied)
{
    Sheet sheet(4, 3);
    sheet.setColumnFormula(3, "A#*B#", EmptyInputs::GiveEmpty);
    sheet.setText(1, 1, "2");
    sheet.setText(2, 1, "3");
    EXPECT_EQ(sheet.text(3, 1), "6");
    EXPECT_EQ(sheet.text(3, 2), ""); // inputs missing
    sheet.setRowCount(5);
    sheet.setText(1, 5, "4");
    sheet.setText(2, 5, "0.5");
    EXPECT_EQ(sheet.text(3, 5), "2");
    sheet.setText(3, 5, "manual");
    EXPECT_EQ(sheet.text(3, 5), "manual");
    sheet.clearData({1, 5, 4, 5});
    EXPECT_EQ(sheet.formula(3, 5), "A#*B#");
    EXPECT_EQ(sheet.text(3, 5), "");
    sheet.setColumnFormula(3, "");
    EXPECT_FALSE(sheet.hasFormula(3, 1));
    EXPECT_EQ(sheet.text(3, 1), "");
}

// The slot writes M2 from L2 as it is signalled; M2 must end up holding the finished weight, so
// the slot must see L2 after all of the recalculation.
TEST(Dependencies, ASlotThatEditsTheSheetRunsAfterTheRecalculation)
{
    Sheet sheet;
    test::fillBarGrid(sheet, 20);
    // The editor writes the rounded element weight elsewhere whenever it changes.
    QObject::connect(&sheet, &Sheet::cellChanged, [&](int column, int row, ChangeSource) {
        if (column == 12 && row == 2)
            sheet.setText(13, 2, QString::number(qRound(sheet.number(12, 2))));
    });
    sheet.setText(6, 3, "100");
    EXPECT_EQ(sheet.text(13, 2), QString::number(qRound(test::expectedElementWeight(sheet))));
}
