/*
 * Checks StirrupCalculator, which gives a stirrup's length as the inner perimeter of the section
 * plus an allowance that depends on the bar (2 to 8) and on a 135 or 90 degree hook. The section
 * is a width, a height and four covers. The inner perimeter is the width and height less their
 * covers, doubled. A negative side is kept rather than cut at zero. allowance throws
 * std::out_of_range for any bar outside 2 to 8.
 */
#include "aids/StirrupCalculator.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace cv;

namespace {
struct Case {
    const char* what;
    StirrupSection section;
    double expected135[7];
    double expected90[7];
};

// The empty section shows the bare allowances: for bars 2 to 8, 18 to 54 with 135 degree hooks and
// 12 to 80 with 90 degree hooks. In the narrow case, 6 - 8 = -2 and 50 - 8 = 42, so the perimeter
// is 80 and bar 2 at 135 gives 98.
const Case cases[] = {
    {"beam 30 x 50, covers 4 (inner perimeter 128)", {30, 50, 4, 4, 4, 4},
     {146, 150, 152, 156, 168, 174, 182}, {140, 148, 152, 158, 188, 198, 208}},
    {"nothing given: the bare allowances", {},
     {18, 22, 24, 28, 40, 46, 54}, {12, 20, 24, 30, 60, 70, 80}},
    {"covers taken from their own sides", {25, 40, 1, 2, 3, 4},
     {128, 132, 134, 138, 150, 156, 164}, {122, 130, 134, 140, 170, 180, 190}},
    {"cover over half the width: negative side kept", {6, 50, 4, 4, 4, 4},
     {98, 102, 104, 108, 120, 126, 134}, {92, 100, 104, 110, 140, 150, 160}},
    {"decimal sizes", {25.5, 40.5, 2.5, 2.5, 2.5, 2.5},
     {130, 134, 136, 140, 152, 158, 166}, {124, 132, 136, 142, 172, 182, 192}},
};
} // namespace

TEST(StirrupCalculator, LengthIsInnerPerimeterPlusHookAllowance)
{
    for (const Case& c : cases) {
        for (int bar = 2; bar <= 8; ++bar) {
            EXPECT_DOUBLE_EQ(StirrupCalculator::length(c.section, bar, StirrupHook::Deg135), c.expected135[bar - 2])
                << c.what << ", bar " << bar << ", 135";
            EXPECT_DOUBLE_EQ(StirrupCalculator::length(c.section, bar, StirrupHook::Deg90), c.expected90[bar - 2])
                << c.what << ", bar " << bar << ", 90";
        }
    }
}

TEST(StirrupCalculator, OnlyBarsTwoToEightHaveAllowances)
{
    EXPECT_THROW(StirrupCalculator::allowance(1, StirrupHook::Deg90), std::out_of_range);
    EXPECT_THROW(StirrupCalculator::allowance(9, StirrupHook::Deg135), std::out_of_range);
    EXPECT_THROW(StirrupCalculator::allowance(10, StirrupHook::Deg135), std::out_of_range);
    // 2 x (30 - 8) + 2 x (50 - 8) = 44 + 84 = 128.
    EXPECT_EQ(StirrupCalculator::innerPerimeter({30, 50, 4, 4, 4, 4}), 128);
}
