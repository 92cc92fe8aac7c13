#include "barlist/DimensionGrid.h"

#include "data/DecimalText.h"

#include <charconv>
#include <cstdint>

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
    // The angle count returns to zero, so the next shape's first angle shows α again.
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
    // Codes 801 to 804 have their own formulas; any other code, empty included, sums D1:D20.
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
    // Unparsable text gives 0, and 0 writes no digits, so the label is "Longitud" and three
    // spaces.
    const double value = toDoubleQuickly(cutLength, &ok);
    const qint64 whole = ok ? qRound64(value) : 0;
    // Thousands grouped with commas, as the English locale writes them,
    // written into one buffer: the label follows every typed value.
    char buffer[64] = "Longitud  ";
    char* out = buffer + 10;
    if (whole != 0) {
        if (whole < 0)
            *out++ = '-';
        char digits[24];
        // Taken in unsigned arithmetic, so even the most negative qint64 turns positive without
        // overflow.
        const std::uint64_t magnitude = whole < 0 ? 0 - std::uint64_t(whole) : std::uint64_t(whole);
        const int count = int(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
        for (int i = 0; i < count; ++i) {
            // A comma goes before each digit whose remaining count is a multiple of three: 1234.6
            // rounds to 1235 and gives "Longitud  1,235 ".
            if (i > 0 && (count - i) % 3 == 0)
                *out++ = ',';
            *out++ = digits[i];
        }
    }
    *out++ = ' ';
    return QString::fromLatin1(buffer, out - buffer);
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
        // Angle lines show α, β, δ, γ in that order; from the fifth angle on, the letter itself is
        // shown, though the count keeps rising.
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
    // The value cell is unlocked anew, undoing any earlier lockValue on this line.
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
    // Hidden lines are skipped and a value of zero counts as missing. The result 0 means none is
    // missing, and callers read it as false.
    for (int line = 1; line <= lineCount(); ++line)
        if (!isHidden(line) && number(line) == 0)
            return line;
    return 0;
}

} // namespace cv
