/*
 * Checks the lap and development length calculator. LapLengths::compute takes a bar number, fy,
 * f'c and a top-bar flag, and returns named text outputs. A table of cases fixes all sixteen shown
 * figures for a range of bars, concretes and top-bar choices. Further tests pin down single rules:
 * class B worked from the shown class A value, suggestions rounded to fifty, the order of the
 * outputs, the rule used at fy 500, empty results for bad inputs, and the concrete lookups. byName
 * turns each result into a map keyed by control name, so the table can list its figures in its own
 * order.
 */
#include "aids/LapLengths.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace cv;

namespace {
// The outputs in table order: separation, cover, development 21 22 25 26,
// suggested 27 28 29 30, laps 41 42 44, suggested 45 46 48.
const char* const order[] = {"FSeparacion", "FRecubrimiento", "Label1(21)", "Label1(22)", "Label1(25)", "Label1(26)",
                             "Label1(27)", "Label1(28)", "Label1(29)", "Label1(30)", "Label1(41)", "Label1(42)",
                             "Label1(44)", "Label1(45)", "Label1(46)", "Label1(48)"};

// One input set for compute; fy is always 420 here. expected holds the sixteen shown figures,
// matched by index to order.
struct Case {
    double bar;
    double fc;
    bool top;
    int expected[16];
};

// The figures line up with order, not with the order compute returns: compute gives Label1(25)
// before Label1(22).
const Case cases[] = {
    // Bar 4 on 21 MPa, both top-bar choices.
    {4, 21, true, {25, 13, 291, 726, 291, 277, 300, 750, 300, 300, 373, 726, 944, 350, 750, 950}},
    {4, 21, false, {25, 13, 291, 559, 291, 277, 300, 550, 300, 300, 373, 559, 727, 350, 550, 750}},
    // Bar 2: the minimums of 200, 150 and 300 mm.
    {2, 21, true, {13, 6, 200, 363, 200, 150, 200, 350, 200, 150, 300, 363, 472, 300, 350, 450}},
    // Bar 10: 8 db above 150 mm, tension factor of bars 7 and up.
    {10, 21, true, {64, 32, 728, 2270, 728, 693, 750, 2250, 750, 700, 933, 2270, 2951, 950, 2250, 2950}},
    // 324.58 is shown 325, whose suggestion is 350 (from the unrounded value it would be 300).
    {3, 35, false, {19, 10, 200, 325, 200, 161, 200, 350, 200, 150, 300, 325, 423, 300, 350, 400}},
    {7, 24.5, false, {44, 22, 472, 1132, 472, 449, 450, 1150, 450, 450, 653, 1132, 1472, 650, 1150, 1450}},
    {6, 31.5, true, {38, 19, 357, 890, 357, 339, 350, 900, 350, 350, 560, 890, 1157, 550, 900, 1150}},
    {8, 35, true, {51, 25, 451, 1407, 451, 429, 450, 1400, 450, 450, 747, 1407, 1829, 750, 1400, 1850}},
    {5, 24.5, false, {32, 16, 337, 647, 337, 321, 350, 650, 350, 300, 467, 647, 841, 450, 650, 850}},
};

// QHash::insert replaces an entry whose name is already present, so a duplicated output name
// shrinks the map.
QHash<QString, QString> byName(const std::vector<LapOutput>& outputs)
{
    QHash<QString, QString> map;
    for (const LapOutput& o : outputs)
        map.insert(o.name, o.text);
    return map;
}
} // namespace

TEST(LapLengths, FiguresForBarsConcretesAndTopBar)
{
    for (const Case& c : cases) {
        const auto shown = byName(LapLengths::compute({c.bar, 420, c.fc, c.top}));
        // Sixteen distinct names are required, so a missing or duplicated output fails here before
        // any single value is checked.
        ASSERT_EQ(shown.size(), 16);
        // value() returns an empty string for an absent name, so a missing output shows as a
        // mismatch naming that output.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(shown.value(order[i]), QString::number(c.expected[i]))
                << "bar " << c.bar << ", f'c " << c.fc << (c.top ? " top" : "") << ": " << order[i];
    }
}

TEST(LapLengths, ClassBIsWorkedOutFromTheShownClassA)
{
    // Tension 558.71 is shown 559; 1.3 x 559 = 726.7 -> 727 (1.3 x 558.71 would give 726).
    const auto shown = byName(LapLengths::compute({4, 420, 21, false}));
    EXPECT_EQ(shown.value("Label1(42)"), "559");
    EXPECT_EQ(shown.value("Label1(44)"), "727");
}

// Multiples of fifty are the targets, and an exact half goes up: 275 gives 300 and 274 gives 250,
// 25 gives 50 and 24 gives 0. Text with no number, the empty string, gives 0.
TEST(LapLengths, SuggestedValuesRoundToFiftyWithHalvesUp)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {{"275", "300"}, {"274", "250"}, {"300", "300"}, {"325", "350"}, {"324", "300"},
                 {"24", "0"},    {"25", "50"},   {"0", "0"},     {"2951", "2950"}, {"", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(LapLengths::suggested(c.text), c.expected) << c.text;
}

// The order here is the order in which compute produces its outputs.
TEST(LapLengths, ComputesInTheWindowsOrder)
{
    QStringList names;
    for (const LapOutput& o : LapLengths::compute({4, 420, 21, true}))
        names << o.name;
    EXPECT_EQ(names, QStringList({"FSeparacion", "FRecubrimiento", "Label1(21)", "Label1(25)", "Label1(22)", "Label1(26)",
                                  "Label1(27)", "Label1(28)", "Label1(29)", "Label1(30)", "Label1(41)", "Label1(42)",
                                  "Label1(44)", "Label1(45)", "Label1(46)", "Label1(48)"}));
}

// Label1(45) is the suggestion from Label1(41): 521 lies nearer 500 than 550.
TEST(LapLengths, HigherSteelGradeUsesTheSecondCompressionLapRule)
{
    // fy 500: (0.13 x 500 - 24) x 3.175 x 4 = 520.7 -> 521.
    const auto shown = byName(LapLengths::compute({4, 500, 21, true}));
    EXPECT_EQ(shown.value("Label1(41)"), "521");
    EXPECT_EQ(shown.value("Label1(45)"), "500");
}

// A bar of zero, or an f'c of zero or below, gives no outputs at all rather than figures of zero.
TEST(LapLengths, NothingForAMissingBarOrConcrete)
{
    EXPECT_TRUE(LapLengths::compute({0, 420, 21, true}).empty());
    EXPECT_TRUE(LapLengths::compute({4, 420, 0, true}).empty());
    EXPECT_TRUE(LapLengths::compute({4, 420, -21, true}).empty());
}

TEST(LapLengths, ConcreteRowsCarryTheirValues)
{
    // concreteByListText needs the padded list text exactly, so the same numbers with single
    // spaces find nothing. concreteByMpa finds nothing for 28 because no grade of 28 MPa is
    // listed.
    ASSERT_EQ(LapLengths::concretes().size(), 4u);
    EXPECT_EQ(LapLengths::concretes()[0].listText, "    3.000         21.0          210");
    const auto grade = LapLengths::concreteByListText("    3.500         24.5          245");
    ASSERT_TRUE(grade);
    EXPECT_EQ(grade->mpa, "24.5");
    EXPECT_EQ(grade->kgcm2, "245");
    EXPECT_FALSE(LapLengths::concreteByListText("3.500 24.5 245"));
    EXPECT_EQ(LapLengths::concreteByMpa(35)->kgcm2, "350");
    EXPECT_FALSE(LapLengths::concreteByMpa(28));
}
