#pragma once
// The segment grid `FGrafica` of the shape editor on a Sheet: 30 rows of
// value (column 1), unit (2), direction code (3) and the end point of the
// last straight line drawn (4). Rows alternate between leg rows ("cm") and
// angle rows ("Grados"): the normal layout starts with a leg, the swapped
// layout (shapes started with a diagonal) with an angle.
#include "grid/Sheet.h"
#include "shapes/SegmentRow.h"

namespace cv {

class SegmentGrid {
public:
    enum Column { Value = 1, Unit = 2, Code = 3, EndPoint = 4 };
    enum class Layout { Normal, Swapped };
    static constexpr int Rows = segment::GridRows;

    SegmentGrid();

    Sheet& sheet() { return m_sheet; }
    const Sheet& sheet() const { return m_sheet; }

    // Row count 0 then 30, and the units of the layout in column 2.
    void reset(Layout layout = Layout::Normal);
    Layout layout() const;

    QString value(int row) const { return m_sheet.text(Value, row); }
    QString unit(int row) const { return m_sheet.text(Unit, row); }
    QString code(int row) const { return m_sheet.text(Code, row); }
    bool hasValue(int row) const { return !value(row).trimmed().isEmpty(); }
    bool isAngleRow(int row) const { return unit(row) == segment::unitDegrees(); }

    void setValue(int row, const QString& value) { m_sheet.setText(Value, row, value); }
    void setCode(int row, const QString& code) { m_sheet.setText(Code, row, code); }
    // Writes a whole row as loaded from the database.
    void setRow(int row, const QString& value, const QString& unit, const QString& code);
    // Empties the value and code of a row (the unit stays).
    void clearRow(int row);

    // The first row whose value cell is empty, 0 when every row holds one.
    int firstEmptyRow() const;
    // The first odd row whose value cell is empty, 0 when there is none.
    int firstEmptyOddRow() const;

    // The grid as the sketch reads it.
    QList<SegmentRow> rows() const;

private:
    Sheet m_sheet;
};

} // namespace cv
