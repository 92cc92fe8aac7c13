/*
 * Looks up the hook allowance for a bar size and hook, checking the size first, and adds it to the
 * section's inner perimeter to give the stirrup length.
 */
#include "aids/StirrupCalculator.h"

#include <stdexcept>

namespace cv {

namespace {
// Hook allowances in cm, bar sizes 2 to 8: {135°, 90°}.
constexpr double allowances[][2] = {
    {18, 12}, {22, 20}, {24, 24}, {28, 30}, {40, 60}, {46, 70}, {54, 80},
};
} // namespace

double StirrupCalculator::allowance(int bar, StirrupHook hook)
{
    if (!knowsBar(bar))
        throw std::out_of_range("stirrup bar size outside 2 to 8");
    // Row is bar − 2, column 0 for 135° and 1 for 90°: bar 4 with 90° reads 24.
    return allowances[bar - FirstBar][hook == StirrupHook::Deg135 ? 0 : 1];
}

double StirrupCalculator::innerPerimeter(const StirrupSection& s)
{
    return 2 * (s.b - s.r1 - s.r3) + 2 * (s.h - s.r2 - s.r4);
}

double StirrupCalculator::length(const StirrupSection& section, int bar, StirrupHook hook)
{
    return innerPerimeter(section) + allowance(bar, hook);
}

} // namespace cv
