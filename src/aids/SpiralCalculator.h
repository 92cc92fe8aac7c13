#pragma once
// The spiral of a pile: up to three sections of different pitch give the
// developed length, the laps and how many bars of 1200 cm the piles take,
// split into whole bars and one remainder bar. Every value is also kept as
// the window shows it (two decimals, halves to the even neighbour), because
// later steps read some of the shown values.
#include <QString>
#include <array>

namespace cv {

struct SpiralInput {
    double diameter = 1;                  // D, cm
    std::array<double, 3> pitch{1, 1, 1}; // p1..p3, cm
    std::array<double, 3> length{1, 1, 1};// L1..L3, cm
    double lap = 1;                       // per joint, cm
    double piles = 1;
};

struct SpiralResult {
    double perimeter = 0;             // P
    std::array<double, 3> turns{};    // t1..t3
    double developed = 0;             // S, without laps
    double spirals = 0;               // E, without laps
    double lapLength = 0;             // T
    double perPile = 0;               // N
    double total = 0;                 // Q
    int wholeBars = 0;                // W
    double remainderMetres = 0;       // R
};

class SpiralCalculator {
public:
    static constexpr double Pi = 3.141516; // the constant the window has always used
    static constexpr double BarLength = 1200;

    // An input as typed: empty counts as 1, anything else reads as a number.
    static double inputValue(const QString& text);
    // Rounded to two decimals, halves to the even neighbour.
    static double shown(double value);

    static SpiralResult compute(const SpiralInput& input);
};

} // namespace cv
