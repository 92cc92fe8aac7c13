// The dimension grid's way of using formulas: one line per dimension, its
// value in column C, its contribution to the cut length in column D, the cut
// length formula in E1; "C" + n names the value of line n.
#include "GridTestSupport.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {

void lines(Sheet& sheet, const QStringList& values)
{
    sheet.setColumnCount(7);
    sheet.setRowCount(int(values.size()));
    sheet.setColumnFormula(4, "C#");
    for (int r = 1; r <= values.size(); ++r)
        sheet.setText(3, r, values[r - 1]);
}

} // namespace

TEST(DimensionGrid, TheCutLengthFormulasOfTheShapes)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"sum(D1:D20)", "425.08"},
        {"C4", "157.08"},
        {"3.1416*C1+C2", "334.16"},
        {"3.1416*C3+C4+(C1*2)", "639.824"},
    };
    Sheet sheet;
    lines(sheet, {"100", "20", "90", "157.08", "58"});
    for (const auto& [formula, length] : cases) {
        sheet.setFormula(5, 1, formula);
        EXPECT_EQ(sheet.text(5, 1), QString::fromUtf8(length)) << formula;
    }
}

TEST(DimensionGrid, HiddenLinesStillCountAndRepeatedLinesFollowTheirLine)
{
    Sheet sheet;
    lines(sheet, {"15", "200", ""});
    sheet.setFormula(5, 1, "sum(D1:D20)");
    sheet.setFormula(3, 3, "C1"); // the second hook repeats the first
    sheet.setRowHidden(3, true);
    EXPECT_EQ(sheet.text(3, 3), "15");
    EXPECT_EQ(sheet.text(5, 1), "230");
    sheet.setText(3, 1, "20");
    EXPECT_EQ(sheet.text(3, 3), "20");
    EXPECT_EQ(sheet.text(5, 1), "240");
}

TEST(DimensionGrid, TheMarkLengthDerivesOneDimension)
{
    Sheet sheet;
    lines(sheet, {"15", "", "15"});
    sheet.setFormula(5, 1, "sum(D1:D20)");
    sheet.setNamedValue("Valor", 300);
    sheet.setFormula(3, 2, "Valor-C1-C3"); // the straight part of a hooked bar
    EXPECT_EQ(sheet.text(3, 2), "270");
    EXPECT_EQ(sheet.text(5, 1), "300");
    sheet.setText(3, 3, "20");
    EXPECT_EQ(sheet.text(3, 2), "265");
    sheet.setNamedValue("Valor", 450);
    EXPECT_EQ(sheet.text(5, 1), "450");
}
