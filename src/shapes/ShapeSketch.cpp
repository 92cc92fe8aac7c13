#include "shapes/ShapeSketch.h"

#include "data/ValueText.h"
#include "shapes/SketchPen.h"

#include <algorithm>
#include <cmath>

namespace cv {

namespace {

// Draws one leg by its direction code. The straight codes need a bend of 90;
// the angled diagonals any bend but a right or straight one; the hooks draw
// whatever the bend. A missing angle matches neither straight nor diagonal
// codes. Anything else draws nothing and leaves the pen where it is.
void drawLeg(SketchPen& pen, const QString& code, double length, std::optional<double> angle)
{
    const bool right = angle && *angle == 90;
    const bool slanted = angle && *angle != 90 && *angle != 180 && *angle != -90 && *angle != -180;

    if (code == u"H") {
        if (right)
            pen.LineaHorizontal(length);
    } else if (code == u"HI") {
        if (right)
            pen.LineaHorizontalA(length);
    } else if (code == u"V") {
        if (right)
            pen.LineaVertical(length);
    } else if (code == u"VA") {
        if (right)
            pen.LineaVerticalA(length);
    } else if (code == u"DAD") {
        if (slanted)
            pen.LineaDiagonalD(length, *angle);
    } else if (code == u"DAI") {
        if (slanted)
            pen.LineaDiagonalI(length, *angle);
    } else if (code == u"DD") {
        if (slanted)
            pen.LineaDiagonalAD(length);
    } else if (code == u"DI") {
        if (slanted)
            pen.LineaDiagonalAI(length);
    } else if (code == u"GH") {
        pen.Gancho180DA();
        pen.LineaHorizontalA(length);
    } else if (code == u"GD") {
        pen.Gancho180IA();
        pen.LineaHorizontal(length);
    } else if (code == u"HAD") {
        pen.Gancho180I();
        pen.LineaHorizontal(length);
    } else if (code == u"HAI") {
        pen.Gancho180D();
        pen.LineaHorizontalA(length);
    } else if (code == u"GV") {
        pen.Gancho180VAD();
        pen.LineaVertical(length);
    } else if (code == u"GVI") {
        pen.Gancho180VABI();
        pen.LineaVertical(length);
    } else if (code == u"GVA") {
        pen.Gancho180VABD();
        pen.LineaVerticalA(length);
    } else if (code == u"GVAI") {
        pen.Gancho180VAI();
        pen.LineaVerticalA(length);
    }
}

} // namespace

ShapeSketch::ShapeSketch(QSizeF canvasTwips) : m_canvasTwips(canvasTwips)
{
    updateScrollMaxima();
}

QSize ShapeSketch::canvasPixels() const
{
    return {static_cast<int>(std::lround(m_canvasTwips.width() / TwipsPerPixel)),
            static_cast<int>(std::lround(m_canvasTwips.height() / TwipsPerPixel))};
}

QList<QLineF> ShapeSketch::Malla(QSize canvasPixels)
{
    const double w = canvasPixels.width();
    const double h = canvasPixels.height();
    return {QLineF(w / 2, 0, w / 2, h), QLineF(w, 0, w, h), QLineF(0, h / 2, w, h / 2), QLineF(0, h, w, h)};
}

QPointF ShapeSketch::Escala(const QList<SegmentRow>& rows, QSizeF canvasTwips)
{
    const segment::Rows grid(rows);
    double horizontal = 0;
    double vertical = 0;
    for (int row = 1; row <= segment::GridRows; ++row) {
        const SegmentRow& cells = grid.at(row);
        const QString code = cells.code.trimmed();
        if (cells.unit != segment::unitCm() || code.isEmpty())
            continue;
        if (code == u"H" || code == u"HI" || code == u"HAD")
            horizontal += grid.numberOrZero(row);
        else if (code == u"V")
            vertical += grid.numberOrZero(row);
    }
    // The canvas' height sets the start across and its width the start down,
    // both read in twips against the 1250-unit scale: the chain starts where
    // it always has, moved back by a fifth of its straight runs.
    return {canvasTwips.height() / 13 - horizontal / 5, canvasTwips.width() / 9 - vertical / 5};
}

double ShapeSketch::totalLength(const QList<SegmentRow>& rows)
{
    const segment::Rows grid(rows);
    double total = 0;
    for (int row = 1; row <= segment::GridRows; ++row)
        if (grid.at(row).unit == segment::unitCm())
            total += grid.numberOrZero(row);
    return total;
}

QString ShapeSketch::totalText(double total)
{
    return QStringLiteral("Longitud Total ") + numberText(total);
}

SketchDrawing ShapeSketch::redraw(const QList<SegmentRow>& rows) const
{
    SketchDrawing drawing;
    drawing.canvasTwips = m_canvasTwips;
    drawing.canvasPixels = canvasPixels();
    drawing.centreLines = Malla(drawing.canvasPixels);
    drawing.start = Escala(rows, m_canvasTwips);

    const segment::Rows grid(rows);
    SketchPen pen(drawing.start, drawing);
    // A chain started with a diagonal has its angles on the odd rows.
    const bool swapped = grid.at(1).unit == segment::unitDegrees();
    for (int g = 1; g < segment::GridRows; g += 2) {
        const int legRow = swapped ? g + 1 : g;
        const std::optional<double> length = grid.number(legRow);
        if (!length)
            continue;
        std::optional<double> angle;
        if (swapped)
            angle = grid.number(g);
        else
            angle = g == 1 ? std::optional<double>(90) : grid.number(g - 1);
        // An empty angle repeats the one two rows up (none above row 1).
        if (!angle)
            angle = grid.number(g - 2);
        drawLeg(pen, grid.at(legRow).code.trimmed(), *length, angle);
    }
    drawing.pen = pen.position();

    drawing.totalLength = totalLength(rows);
    drawing.totalText = totalText(drawing.totalLength);
    drawing.tooLong = drawing.totalLength > LongestTotal;
    return drawing;
}

void ShapeSketch::ZoomPicture(double factor)
{
    m_canvasTwips = QSizeF(m_canvasTwips.width() * factor, m_canvasTwips.height() * factor);
}

bool ShapeSketch::zoomIn()
{
    ZoomPicture(ZoomInFactor);
    ++m_zoomCounter;
    updateScrollMaxima();
    return true;
}

bool ShapeSketch::zoomOut()
{
    if (m_zoomCounter <= 1)
        return false;
    ZoomPicture(ZoomOutFactor);
    --m_zoomCounter;
    updateScrollMaxima();
    return true;
}

void ShapeSketch::updateScrollMaxima()
{
    // A canvas smaller than the viewport (zooming out by 0.9 does not quite
    // undo 1.1) has nothing to scroll: the maximum stays at 0 rather than
    // turning negative and the bars' values stay within range.
    m_horizontalMaximum = std::max(0, static_cast<int>(std::nearbyint(m_canvasTwips.width() - ViewportWidthTwips)));
    m_verticalMaximum = std::max(0, static_cast<int>(std::nearbyint(m_canvasTwips.height() - ViewportHeightTwips)));
    m_horizontalScroll = std::clamp(m_horizontalScroll, 0, m_horizontalMaximum);
    m_verticalScroll = std::clamp(m_verticalScroll, 0, m_verticalMaximum);
}

void ShapeSketch::setHorizontalScroll(int value)
{
    m_horizontalScroll = std::clamp(value, 0, m_horizontalMaximum);
}

void ShapeSketch::setVerticalScroll(int value)
{
    m_verticalScroll = std::clamp(value, 0, m_verticalMaximum);
}

} // namespace cv
