#pragma once
// Cut length of a closed rectangular stirrup: the inner perimeter of the
// section less its covers, plus the allowance of the standard hook for the
// bar size. Bar sizes 2 to 8, hooks of 135° and 90°.
#include <array>

namespace cv {

struct StirrupSection {
    double b = 0;  // beam width, cm
    double h = 0;  // beam height, cm
    double r1 = 0; // cover taken off b
    double r2 = 0; // cover taken off h
    double r3 = 0; // cover taken off b
    double r4 = 0; // cover taken off h
};

enum class StirrupHook { Deg135, Deg90 };

class StirrupCalculator {
public:
    static constexpr int FirstBar = 2;
    static constexpr int LastBar = 8;
    static constexpr std::array<StirrupHook, 2> Hooks = {StirrupHook::Deg135, StirrupHook::Deg90};

    static bool knowsBar(int bar) { return bar >= FirstBar && bar <= LastBar; }
    // Centimetres added to the inner perimeter; throws std::out_of_range for
    // a bar size outside 2 to 8.
    static double allowance(int bar, StirrupHook hook);
    // 2 (b - r1 - r3) + 2 (h - r2 - r4); negative sides are kept as computed.
    static double innerPerimeter(const StirrupSection& section);
    static double length(const StirrupSection& section, int bar, StirrupHook hook);
};

} // namespace cv
