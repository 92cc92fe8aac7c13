/*
 * Builds the chain of a shape sketch one call at a time. Each public drawing call reads the pen
 * position, appends one line or arc to the shared SketchDrawing and moves the pen, so the order of
 * calls fixes where each later piece starts. The private line and arc helpers do the appending and
 * the pen move. Only LineaHorizontal and LineaVertical also overwrite the drawing's end point and
 * its grid text, so the last of those two calls wins.
 */
#include "shapes/SketchPen.h"

#include <cmath>
#include <numbers>

namespace cv {

namespace {

// Whole number with halves going to the even number.
QString wholeText(double value)
{
    // nearbyint follows the current rounding mode; under the default mode 12.5 gives "12" and 13.5
    // gives "14", and the cast to qint64 then holds an exact whole number.
    return QString::number(static_cast<qint64>(std::nearbyint(value)));
}

} // namespace

SketchPen::SketchPen(QPointF start, SketchDrawing& drawing) : m_pen(start), m_drawing(drawing) {}

void SketchPen::line(QPointF from, QPointF to, QPointF penAfter)
{
    m_drawing.lines.append(QLineF(from, to));
    m_pen = penAfter;
}

void SketchPen::arc(QPointF centre, double startAngle, double endAngle, QPointF penAfter)
{
    // Counter-clockwise from start to end, wrapping past 2π when the end is
    // the smaller angle.
    double span = endAngle - startAngle;
    // Example: Gancho180D passes 5 and 1.3, so the span is 1.3 − 5 = −3.7, which is raised to
    // about 2.58; equal angles give a full turn of 2π rather than nothing.
    if (span <= 0)
        span += 2 * std::numbers::pi;
    m_drawing.arcs.append(SketchArc{centre, HookRadius, startAngle, endAngle, span});
    m_pen = penAfter;
}

void SketchPen::recordEndPoint(QPointF point)
{
    m_drawing.endPoint = point;
    m_drawing.endPointText = wholeText(point.x()) + QLatin1Char('-') + wholeText(point.y());
}

void SketchPen::LineaHorizontal(double length)
{
    const QPointF end(m_pen.x() + length, m_pen.y());
    line(m_pen, end, end);
    recordEndPoint(end);
}

void SketchPen::LineaHorizontalA(double length)
{
    // The segment is stored from the far point back to the pen, and the pen then jumps to the far
    // point; these backward lines record no end point.
    const QPointF far(m_pen.x() - length, m_pen.y());
    line(far, m_pen, far);
}

void SketchPen::LineaVertical(double length)
{
    const QPointF end(m_pen.x(), m_pen.y() + length);
    line(m_pen, end, end);
    recordEndPoint(end);
}

void SketchPen::LineaVerticalA(double length)
{
    const QPointF far(m_pen.x(), m_pen.y() - length);
    line(far, m_pen, far);
}

void SketchPen::LineaDiagonalD(double length, double angle)
{
    // The angle shortens both offsets by a tenth of itself: length 50 and angle 45 move the pen
    // 45.5 right and 45.5 down.
    const double d = length - angle / 10;
    const QPointF end(m_pen.x() + d, m_pen.y() + d);
    line(m_pen, end, end);
}

void SketchPen::LineaDiagonalI(double length, double angle)
{
    const double d = length - angle / 10;
    const QPointF end(m_pen.x() + d, m_pen.y() - d);
    line(m_pen, end, end);
}

void SketchPen::LineaDiagonalAD(double length)
{
    const QPointF end(m_pen.x() - length, m_pen.y() - length);
    line(m_pen, end, end);
}

void SketchPen::LineaDiagonalAI(double length)
{
    const QPointF end(m_pen.x() - length, m_pen.y() + length);
    line(m_pen, end, end);
}

void SketchPen::Gancho180D()
{
    const double x = m_pen.x(), y = m_pen.y();
    arc({x, y + 12}, 5, 1.3, {x, y + 24});
}

void SketchPen::Gancho180DA()
{
    const double x = m_pen.x(), y = m_pen.y();
    arc({x, y - 12}, 5, 1.3, {x, y - 24});
}

void SketchPen::Gancho180I()
{
    const double x = m_pen.x(), y = m_pen.y();
    arc({x, y + 12}, 1.2, 5.1, {x + 7.3, y + 24});
}

void SketchPen::Gancho180IA()
{
    const double x = m_pen.x(), y = m_pen.y();
    arc({x, y - 12}, 1.1, 5.1, {x + 6, y - 24});
}

void SketchPen::Gancho180VAD()
{
    const double x = m_pen.x(), y = m_pen.y();
    arc({x + 10, y}, 0, 3, {x + 20, y});
}

void SketchPen::Gancho180VABD()
{
    const double x = m_pen.x(), y = m_pen.y();
    arc({x + 10, y}, 3, 0, {x + 20, y});
}

void SketchPen::Gancho180VAI()
{
    const double x = m_pen.x(), y = m_pen.y();
    arc({x - 10, y}, 3, 0, {x - 20, y});
}

void SketchPen::Gancho180VABI()
{
    const double x = m_pen.x(), y = m_pen.y();
    arc({x - 10, y}, 0, 3, {x - 20, y});
}

} // namespace cv
