#include "aids/SpiralCalculator.h"

#include "data/ValueText.h"

#include <cmath>

namespace cv {

double SpiralCalculator::inputValue(const QString& text)
{
    return text.isEmpty() ? 1 : leadingNumber(text);
}

double SpiralCalculator::shown(double value)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(value * 100) / 100;
}

SpiralResult SpiralCalculator::compute(const SpiralInput& in)
{
    SpiralResult r;
    r.perimeter = in.diameter * Pi;
    for (int i = 0; i < 3; ++i) {
        // A pitch that reads as nothing counts as an empty one: a section
        // cannot have infinitely many turns.
        const double pitch = in.pitch[i] == 0 ? 1 : in.pitch[i];
        r.turns[i] = in.length[i] / pitch;
    }
    const double t1 = shown(r.turns[0]), t2 = shown(r.turns[1]), t3 = shown(r.turns[2]);
    if (t1 > 1 && t2 > 1 && t3 > 1)
        r.developed = r.perimeter * (t1 + t2 + t3);
    else if (t1 > 1 && t2 > 1 && t3 == 1)
        r.developed = r.perimeter * (t1 + t2);
    else if (t1 > 1 && t2 == 1 && t3 == 1)
        r.developed = r.perimeter * t1;
    r.spirals = shown(r.developed) / BarLength;
    // Less than one bar has no joint: a lap is never negative.
    r.lapLength = std::max(0.0, (r.spirals - 1) * in.lap);
    r.perPile = (r.developed + r.lapLength) / BarLength;
    r.total = r.perPile * in.piles;
    if (r.total > 0) {
        r.wholeBars = static_cast<int>(std::floor(shown(r.total)));
        // The shown total may round up to the next whole bar: then nothing remains.
        const double remainderCm = std::max(0.0, std::nearbyint((r.total - r.wholeBars) * BarLength));
        r.remainderMetres = shown(remainderCm / 100);
    }
    return r;
}

} // namespace cv
