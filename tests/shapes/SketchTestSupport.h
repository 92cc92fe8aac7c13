#pragma once
// Segment grids for the sketch tests: the 30 rows with the units of a layout
// already written, as the shape editor resets its grid, and a setter per row.
#include "shapes/SegmentRow.h"

#include <QPointF>
#include <gtest/gtest.h>

namespace cv::test {

// Normal layout: odd rows "cm", even rows "Grados"; swapped the other way.
inline QList<SegmentRow> segmentGrid(bool swapped = false)
{
    QList<SegmentRow> rows(segment::GridRows);
    for (int row = 1; row <= segment::GridRows; ++row) {
        const bool odd = row % 2 == 1;
        rows[row - 1].unit = odd != swapped ? segment::unitCm() : segment::unitDegrees();
    }
    return rows;
}

// Writes value and code into grid row `row` (from 1), keeping its unit.
inline void put(QList<SegmentRow>& rows, int row, const QString& value, const QString& code = {})
{
    rows[row - 1].value = value;
    rows[row - 1].code = code;
}

inline void expectPoint(QPointF actual, QPointF expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what << " x";
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what << " y";
}

} // namespace cv::test
