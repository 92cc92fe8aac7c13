#pragma once
// One row of the shape editor's segment grid `FGrafica`, as the sketch reads
// it: column 1 the value (a leg length in centimetres or a bend angle in
// degrees, as typed), column 2 the unit and column 3 the direction code.
// Column 4 (the end point) is written by the sketch, never read.
#include <QList>
#include <QString>
#include <optional>

namespace cv {

struct SegmentRow {
    QString value;  // column 1
    QString unit;   // column 2: "cm" or "Grados"
    QString code;   // column 3: direction code of a leg row, empty on angle rows
};

namespace segment {

inline constexpr int GridRows = 30;
inline QString unitCm() { return QStringLiteral("cm"); }
inline QString unitDegrees() { return QStringLiteral("Grados"); }

// The grid as the sketch sees it: rows numbered from 1; rows outside the list
// (or outside 1..30) read as empty.
class Rows {
public:
    explicit Rows(const QList<SegmentRow>& rows) : m_rows(rows) {}

    const SegmentRow& at(int row) const;
    // The cell holds a value (blanks alone do not count).
    bool hasValue(int row) const;
    // The value read as a typed number ("12.5" 12.5, "abc" 0); empty when the
    // cell holds nothing.
    std::optional<double> number(int row) const;
    // The value as a number, 0 for an empty cell (for sums).
    double numberOrZero(int row) const { return number(row).value_or(0.0); }

private:
    const QList<SegmentRow>& m_rows;
};

} // namespace segment
} // namespace cv
