/*
 * Reads the sketch's grid rows by number from 1. Any number outside 1 to 30, or past the end of
 * the list, reads as one shared empty row.
 */
#include "shapes/SegmentRow.h"

#include "data/ValueText.h"

namespace cv::segment {

const SegmentRow& Rows::at(int row) const
{
    static const SegmentRow empty;
    if (row < 1 || row > GridRows || row > m_rows.size())
        return empty;
    return m_rows.at(row - 1);
}

bool Rows::hasValue(int row) const
{
    return !at(row).value.trimmed().isEmpty();
}

std::optional<double> Rows::number(int row) const
{
    if (!hasValue(row))
        return std::nullopt;
    // A value with no leading number reads as 0, not as empty.
    return leadingNumber(at(row).value);
}

} // namespace cv::segment
