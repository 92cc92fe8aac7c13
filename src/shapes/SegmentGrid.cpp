/*
 * Keeps the shape editor's segment grid on a four-column Sheet and derives everything else from
 * its cells. The layout is never stored: it is read back from the unit of row 1. The row searches
 * and the row list given to the sketch all read the value column.
 */
#include "shapes/SegmentGrid.h"

namespace cv {

SegmentGrid::SegmentGrid() : m_sheet(4, 0)
{
    m_sheet.setColumnHeader(Value, QStringLiteral("Medida"));
    m_sheet.setColumnHeader(Unit, QStringLiteral("Unidad"));
    m_sheet.setColumnHeader(Code, QStringLiteral("Direccion"));
    m_sheet.setColumnHeader(EndPoint, QStringLiteral("Punto"));
    reset();
}

void SegmentGrid::reset(Layout layout)
{
    // Dropping to zero rows first discards every old value and code before the rows are made
    // again.
    m_sheet.setRowCount(0);
    m_sheet.setRowCount(Rows);
    const bool legFirst = layout == Layout::Normal;
    for (int row = 1; row <= Rows; ++row) {
        const bool odd = row % 2 == 1;
        // In the normal layout odd rows are "cm" and even rows "Grados"; the swapped layout
        // reverses this, so row 1 is "Grados" and row 2 is "cm".
        m_sheet.setText(Unit, row, odd == legFirst ? segment::unitCm() : segment::unitDegrees());
    }
}

SegmentGrid::Layout SegmentGrid::layout() const
{
    return isAngleRow(1) ? Layout::Swapped : Layout::Normal;
}

void SegmentGrid::setRow(int row, const QString& value, const QString& unit, const QString& code)
{
    m_sheet.setText(Value, row, value);
    m_sheet.setText(Unit, row, unit);
    m_sheet.setText(Code, row, code);
}

void SegmentGrid::clearRow(int row)
{
    // Rows outside the sheet are ignored, so a request for row 0 or for row 31 does nothing.
    if (row < 1 || row > m_sheet.rowCount())
        return;
    m_sheet.setText(Value, row, QString());
    m_sheet.setText(Code, row, QString());
}

int SegmentGrid::firstEmptyRow() const
{
    for (int row = 1; row <= m_sheet.rowCount(); ++row)
        if (!hasValue(row))
            return row;
    return 0;
}

int SegmentGrid::firstEmptyOddRow() const
{
    // Steps 1, 3, 5 and onward, so only odd rows are looked at.
    for (int row = 1; row <= m_sheet.rowCount(); row += 2)
        if (!hasValue(row))
            return row;
    return 0;
}

QList<SegmentRow> SegmentGrid::rows() const
{
    QList<SegmentRow> rows;
    for (int row = 1; row <= m_sheet.rowCount(); ++row)
        rows.append(SegmentRow{value(row), unit(row), code(row)});
    return rows;
}

} // namespace cv
