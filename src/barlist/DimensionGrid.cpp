#include "barlist/DimensionGrid.h"

#include "data/DecimalText.h"


namespace cv {

DimensionGrid::DimensionGrid() : m_sheet(7, 0)
{
    static const char* captions[] = {"Cota", "Tipo", "Valor", "", "Longitud", "Unidad", "Letra"};
    for (int c = 0; c < 7; ++c)
        m_sheet.setColumnHeader(c + 1, QString::fromUtf8(captions[c]));
    for (int c : {Type, Share, CutLength, Letter})
        m_sheet.setColumnHidden(c, true);
    // Only the value column is typed.
    for (int c = 1; c <= 7; ++c)
        m_sheet.setColumnLocked(c, c != Value);
}

void DimensionGrid::clear()
{
    m_sheet.setRowCount(0);
    m_angles = 0;
    m_visible = false;
}

QString DimensionGrid::unitText(const QString& type)
{
    if (type == u"G")
        return QStringLiteral("Grados");
    if (type == u"D")
        return QStringLiteral("Diametro");
    return QStringLiteral("cm");
}

QString DimensionGrid::cutLengthFormula(const QString& shapeCode)
{
    if (shapeCode == u"801")
        return QStringLiteral("C4");
    if (shapeCode == u"802")
        return QStringLiteral("3.1416*C1+C2");
    if (shapeCode == u"803" || shapeCode == u"804")
        return QStringLiteral("3.1416*C3+C4+(C1*2)");
    return QStringLiteral("sum(D1:D20)");
}

QString DimensionGrid::cutLengthLabel(const QString& cutLength)
{
    bool ok = false;
    const double value = toDoubleQuickly(cutLength, &ok);
    const qint64 whole = ok ? qRound64(value) : 0;
    // Thousands grouped with commas, as the English locale writes them
    // (the label follows every typed value: no locale object per call).
    QString digits = QString::number(whole < 0 ? -whole : whole);
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return QStringLiteral("Longitud  ") + (whole == 0 ? QString() : (whole < 0 ? QStringLiteral("-") : QString()) + digits)
        + u' ';
}

int DimensionGrid::addLine(const QString& letter, const QString& type)
{
    const int line = m_sheet.rowCount() + 1;
    m_sheet.setRowCount(line);
    fillLine(line, letter, type);
    return line;
}

void DimensionGrid::fillLine(int line, const QString& letter, const QString& type)
{
    QString shown = letter;
    if (type == u"G") {
        static const QString greek[] = {QStringLiteral("α"), QStringLiteral("β"), QStringLiteral("δ"), QStringLiteral("γ")};
        if (m_angles < 4)
            shown = greek[m_angles];
        ++m_angles;
    }
    // One write of the line's texts: a typed mark makes its shape's lines anew.
    const CellText texts[] = {{Shown, shown}, {Type, type}, {Unit, unitText(type)}, {Letter, letter}};
    m_sheet.setRowTexts(line, texts);
    // Lengths make up the cut length; angles and diameters only shape it.
    if (type == u"L")
        m_sheet.setFormula(Share, line, QStringLiteral("C#"));
    m_sheet.setLocked(Block{Value, line, Value, line}, false);
    if (line == 1)
        m_sheet.setFormula(CutLength, 1, m_cutFormula);
}

void DimensionGrid::lockValue(int line, bool locked)
{
    m_sheet.setLocked(Block{Value, line, Value, line}, locked);
}

void DimensionGrid::setCutLengthFormula(const QString& shapeCode)
{
    m_cutFormula = cutLengthFormula(shapeCode);
    if (m_sheet.rowCount() >= 1)
        m_sheet.setFormula(CutLength, 1, m_cutFormula);
}

int DimensionGrid::lastVisibleLine() const
{
    for (int line = lineCount(); line >= 1; --line)
        if (!isHidden(line))
            return line;
    return 0;
}

int DimensionGrid::firstLineWithoutValue() const
{
    for (int line = 1; line <= lineCount(); ++line)
        if (!isHidden(line) && number(line) == 0)
            return line;
    return 0;
}

} // namespace cv
