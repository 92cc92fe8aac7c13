/*
 * Turns a SketchDrawing into QPainter calls. paintCanvas does the drawing, and paintViewport,
 * renderCanvas and savePng only prepare the painter or the target for it. Each painting entry
 * point saves and restores the painter state, so the caller's pen, hints and transform are left as
 * they were.
 */
#include "shapes/SketchRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <numbers>

namespace cv::SketchRenderer {

namespace {

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

void paintCanvas(QPainter& painter, const SketchDrawing& drawing, const QImage& background)
{
    const QRect canvas(QPoint(0, 0), drawing.canvasPixels);
    painter.save();
    if (background.isNull())
        painter.fillRect(canvas, Qt::white);
    else
        painter.drawImage(canvas, background);

    // Centre lines are already in pixels and are drawn without antialiasing; the chain is scaled
    // from user units with toPixels and drawn antialiased with round caps.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(sketchColour(), CentreLinePenWidth, Qt::DotLine));
    for (const QLineF& line : drawing.centreLines)
        painter.drawLine(line);

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(sketchColour(), ChainPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const QLineF& line : drawing.lines)
        painter.drawLine(QLineF(drawing.toPixels(line.p1()), drawing.toPixels(line.p2())));
    for (const SketchArc& arc : drawing.arcs) {
        // Round on screen: the radius is taken along x and used both ways.
        const double radius = drawing.toPixels(arc.radius);
        const QPointF centre = drawing.toPixels(arc.centre);
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        QPainterPath path;
        // arcMoveTo puts the path at the start of the arc so that no line runs from the path's
        // origin to the arc; QPainterPath takes degrees, counter-clockwise on screen.
        path.arcMoveTo(box, degrees(arc.startAngle));
        path.arcTo(box, degrees(arc.startAngle), degrees(arc.spanAngle));
        painter.drawPath(path);
    }
    painter.restore();
}

void paintViewport(QPainter& painter, const SketchDrawing& drawing, QPoint scrollPixels, QSize viewportPixels,
                   const QImage& background)
{
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), viewportPixels));
    painter.fillRect(QRect(QPoint(0, 0), viewportPixels), Qt::white);
    painter.translate(-scrollPixels);
    paintCanvas(painter, drawing, background);
    painter.restore();
}

QImage renderCanvas(const SketchDrawing& drawing, const QImage& background)
{
    // A canvas of zero pixels still gets a 1 by 1 image instead of a null one that could not be
    // painted or saved.
    QImage image(drawing.canvasPixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintCanvas(painter, drawing, background);
    return image;
}

bool savePng(const SketchDrawing& drawing, const QString& path, const QImage& background)
{
    return renderCanvas(drawing, background).save(path, "PNG");
}

} // namespace cv::SketchRenderer
