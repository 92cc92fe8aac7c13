#pragma once
// The running total of one range of a Sum formula. The sheet keeps it up to
// date cell by cell (replace old value by new), so a Sum over a long column
// costs O(1) per changed cell instead of re-adding the whole range. Texts
// that read as numbers count; other texts and empty cells are skipped;
// errors are counted so the Sum can show the first one.
#include "grid/CellValue.h"

#include <cmath>

namespace cv {

struct RangeSum {
    int column1 = 0;
    int row1 = 0;
    int column2 = 0;
    int row2 = 0;
    int nonZero = 0; // numeric cells in the range other than 0
    int errors = 0;  // error cells in the range
    int updates = 0; // replacements since the last full scan
    double sum = 0.0;
    double compensation = 0.0; // Neumaier's correction, so long runs of updates do not drift

    // After this many replacements the sheet re-adds the range from scratch.
    static constexpr int RescanAfter = 4096;

    bool covers(int column, int row) const
    {
        return column >= column1 && column <= column2 && row >= row1 && row <= row2;
    }

    void reset()
    {
        nonZero = errors = updates = 0;
        sum = compensation = 0.0;
    }

    void add(const CellValue& value) { count(value, +1); }

    void replace(const CellValue& before, const CellValue& after)
    {
        count(before, -1);
        count(after, +1);
        ++updates;
        if (nonZero == 0) { // only zeros left: no rounding residue either
            sum = 0.0;
            compensation = 0.0;
        }
    }

    double total() const { return sum + compensation; }

private:
    void count(const CellValue& value, int sign)
    {
        if (value.isError()) {
            errors += sign;
        } else if (value.isNumeric() && value.asNumber() != 0.0) {
            nonZero += sign;
            accumulate(sign * value.asNumber());
        }
    }

    void accumulate(double x)
    {
        const double t = sum + x;
        if (std::fabs(sum) >= std::fabs(x))
            compensation += (sum - t) + x;
        else
            compensation += (x - t) + sum;
        sum = t;
    }
};

} // namespace cv
