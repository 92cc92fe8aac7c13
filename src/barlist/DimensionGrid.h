#pragma once
// The dimension grid `Medidas`: one line per dimension of the active row's
// shape, in catalogue letter order. Columns: 1 letter shown (angles as
// α, β, δ, γ), 2 type letter ("L", "G", "D"), 3 value (the only one typed),
// 4 the line's share of the cut length (its value for length lines),
// 5 on line 1 the cut-length formula, 6 unit text, 7 catalogue letter.
#include "grid/Sheet.h"

namespace cv {

class DimensionGrid {
public:
    enum Column { Shown = 1, Type = 2, Value = 3, Share = 4, CutLength = 5, Unit = 6, Letter = 7 };

    DimensionGrid();
    Sheet& sheet() { return m_sheet; }
    const Sheet& sheet() const { return m_sheet; }

    // Empties and hides the grid (no lines).
    void clear();
    int lineCount() const { return m_sheet.rowCount(); }
    // Adds a line; returns its number.
    int addLine(const QString& letter, const QString& type);
    // The same for lines already made (empty) by setLineCount, which makes
    // a shape's lines in one step.
    void setLineCount(int count) { m_sheet.setRowCount(count); }
    void fillLine(int line, const QString& letter, const QString& type);
    QString letter(int line) const { return m_sheet.text(Letter, line); }
    QString type(int line) const { return m_sheet.text(Type, line); }
    bool hasType(int line, QStringView type) const { return m_sheet.heldText(Type, line) == type; }
    QString value(int line) const { return m_sheet.text(Value, line); }
    double number(int line) const { return m_sheet.number(Value, line); }
    void setValue(int line, const QString& value) { m_sheet.setText(Value, line, value); }
    void setValueFormula(int line, const QString& formula) { m_sheet.setFormula(Value, line, formula); }
    // The length a typed mark gives, which dimension formulas read as "Valor".
    void setMarkLength(double centimetres) { m_sheet.setNamedValue(QStringLiteral("Valor"), centimetres); }
    bool isHidden(int line) const { return m_sheet.isRowHidden(line); }
    void setHidden(int line, bool hidden) { m_sheet.setRowHidden(line, hidden); }
    void lockValue(int line, bool locked);
    bool isValueLocked(int line) const { return m_sheet.isLocked(Value, line); }
    // The shape's cut-length formula into (5, 1); kept across clear().
    void setCutLengthFormula(const QString& shapeCode);
    QString cutLength() const { return m_sheet.text(CutLength, 1); }
    int lastVisibleLine() const;
    int firstLineWithoutValue() const; // 0 when every visible line has one

    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    static QString cutLengthFormula(const QString& shapeCode);
    // The cut-length label `Total` for the cut-length cell's text:
    // "Longitud  " + the length as "##,###" (whole, thousands with a comma, 0 as nothing) + " ".
    static QString cutLengthLabel(const QString& cutLength);
    static QString unitText(const QString& type);

private:
    Sheet m_sheet;
    QString m_cutFormula = QStringLiteral("sum(D1:D20)"); // kept while the grid is emptied and refilled
    int m_angles = 0;
    bool m_visible = false;
};

} // namespace cv
