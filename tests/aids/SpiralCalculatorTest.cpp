/*
 * Checks SpiralCalculator::compute. It takes a pile diameter, up to three pitch and length
 * sections, a lap and a number of piles. It returns the perimeter, the developed spiral length,
 * the number of bar lengths and laps, and the order as whole bars plus a remainder in metres. The
 * expected values use a bar length of 1200, with lengths in centimetres. shown rounds to two
 * decimals with halves to even, and some steps use the shown value rather than the exact one. A
 * section whose pitch and length are both 1 counts as empty, which is what inputValue gives for a
 * blank box.
 */
#include "aids/SpiralCalculator.h"

#include <gtest/gtest.h>

using namespace cv;

TEST(SpiralCalculator, OneSectionPileOfTheWorkedExample)
{
    SpiralInput in;
    in.diameter = 60;
    in.pitch = {10, 1, 1};
    in.length = {1200, 1, 1};
    in.lap = 40;
    in.piles = 1;
    const SpiralResult r = SpiralCalculator::compute(in);
    EXPECT_NEAR(r.perimeter, 188.49096, 1e-9);
    EXPECT_DOUBLE_EQ(SpiralCalculator::shown(r.perimeter), 188.49);
    EXPECT_DOUBLE_EQ(r.turns[0], 120);
    EXPECT_NEAR(r.developed, 22618.9152, 1e-9);
    EXPECT_DOUBLE_EQ(SpiralCalculator::shown(r.developed), 22618.92);
    EXPECT_NEAR(r.spirals, 18.8491, 1e-9); // from the shown length
    EXPECT_NEAR(r.lapLength, 713.964, 1e-9);
    EXPECT_NEAR(r.perPile, 19.444066, 1e-6);
    EXPECT_NEAR(r.total, 19.444066, 1e-6);
    EXPECT_EQ(r.wholeBars, 19);
    EXPECT_DOUBLE_EQ(r.remainderMetres, 5.33); // 532.88 cm rounds to 533
}

// Sections count from the first one on, and counting stops at the first empty section. The turns
// of a section are its length over its pitch. If the first section has less than one turn, nothing
// counts at all.
TEST(SpiralCalculator, WhichSectionsCount)
{
    const struct {
        const char* what;
        std::array<double, 3> pitch, length;
        double turnsUsed;
    } cases[] = {
        {"three sections", {10, 20, 10}, {300, 400, 500}, 30 + 20 + 50},
        {"two sections, the third empty", {10, 20, 1}, {300, 400, 1}, 30 + 20},
        {"the first only", {10, 1, 1}, {300, 1, 1}, 30},
        {"the second only", {1, 20, 1}, {1, 400, 1}, 0},
        {"the first and third, the second empty", {10, 1, 10}, {300, 1, 500}, 0},
        {"a first section of less than one turn", {100, 1, 1}, {50, 1, 1}, 0},
        {"a pitch of zero counts as empty", {0, 1, 1}, {300, 1, 1}, 300},
        {"turns rounded before they add", {3, 1, 1}, {100, 1, 1}, 33.33},
    };
    for (const auto& c : cases) {
        SpiralInput in;
        in.diameter = 50;
        in.pitch = c.pitch;
        in.length = c.length;
        const SpiralResult r = SpiralCalculator::compute(in);
        // The developed length is the diameter times Pi times the turns counted, for example 50 x
        // Pi x 100 when all three sections count.
        EXPECT_NEAR(r.developed, 50 * SpiralCalculator::Pi * c.turnsUsed, 1e-6) << c.what;
    }
}

// With four piles the total is the developed length plus the lap, per pile, times four, over the
// bar length. The remainder is what is left after the whole bars, rounded to centimetres.
TEST(SpiralCalculator, WholeBarsAndRemainderForSeveralPiles)
{
    SpiralInput in;
    in.diameter = 60;
    in.pitch = {10, 15, 1};
    in.length = {600, 600, 1};
    in.lap = 40;
    in.piles = 4;
    const SpiralResult r = SpiralCalculator::compute(in);
    // t = 60 + 40; S = 18849.096, shown 18849.1; E = 15.70758...
    EXPECT_NEAR(r.spirals, 18849.1 / 1200, 1e-9);
    EXPECT_NEAR(r.lapLength, (18849.1 / 1200 - 1) * 40, 1e-9);
    EXPECT_NEAR(r.total, 4 * (18849.096 + r.lapLength) / 1200, 1e-9);
    EXPECT_EQ(r.wholeBars, 64);
    EXPECT_DOUBLE_EQ(r.remainderMetres, std::nearbyint((r.total - 64) * 1200) / 100);
}

// With no valid section, the number of laps would be minus one. The lap is held at zero instead,
// so every figure of the order is zero.
TEST(SpiralCalculator, NothingToOrderGivesNoLapsAndNoBars)
{
    // No valid section: a lap of minus one joint would make a negative order.
    SpiralInput none;
    none.pitch = {1, 20, 1};
    none.length = {1, 400, 1};
    none.lap = 40;
    const SpiralResult r = SpiralCalculator::compute(none);
    EXPECT_EQ(r.developed, 0);
    EXPECT_EQ(r.lapLength, 0);
    EXPECT_EQ(r.total, 0);
    EXPECT_EQ(r.wholeBars, 0);
    EXPECT_EQ(r.remainderMetres, 0);

    // Less than one bar long: no joint, so no lap.
    SpiralInput shortPile;
    shortPile.diameter = 30;
    shortPile.pitch = {10, 1, 1};
    shortPile.length = {50, 1, 1};
    shortPile.lap = 40;
    const SpiralResult s = SpiralCalculator::compute(shortPile);
    EXPECT_EQ(s.lapLength, 0);
    EXPECT_EQ(s.wholeBars, 0);
    // The remainder is then the whole developed length, rounded to centimetres and given in
    // metres.
    EXPECT_DOUBLE_EQ(s.remainderMetres, SpiralCalculator::shown(std::nearbyint(s.developed) / 100));
}

TEST(SpiralCalculator, ATotalShownAsAWholeNumberLeavesNoNegativeRemainder)
{
    // Q = 19.996: shown 20.00, so 20 whole bars and nothing remains.
    SpiralInput in;
    in.diameter = 1;
    in.pitch = {1, 1, 1};
    in.lap = 0;
    // With diameter 1, pitch 1 and no lap, this length makes the developed length 19.996 bar
    // lengths.
    in.length = {19.996 * 1200 / SpiralCalculator::Pi, 1, 1};
    const SpiralResult r = SpiralCalculator::compute(in);
    ASSERT_NEAR(r.total, 19.996, 0.0001);
    EXPECT_EQ(r.wholeBars, 20);
    EXPECT_EQ(r.remainderMetres, 0);
}

TEST(SpiralCalculator, InputsAndShownValues)
{
    // A blank box reads as 1, the value marking an empty section. Text that is not a number reads
    // as 0.
    EXPECT_EQ(SpiralCalculator::inputValue(""), 1);
    EXPECT_EQ(SpiralCalculator::inputValue("0"), 0);
    EXPECT_EQ(SpiralCalculator::inputValue("12.5"), 12.5);
    EXPECT_EQ(SpiralCalculator::inputValue("abc"), 0);
    EXPECT_DOUBLE_EQ(SpiralCalculator::shown(0.125), 0.12); // halves to even
    EXPECT_DOUBLE_EQ(SpiralCalculator::shown(0.375), 0.38);
    EXPECT_DOUBLE_EQ(SpiralCalculator::shown(2.5), 2.5);
}
