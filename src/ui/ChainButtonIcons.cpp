#include "ui/ChainButtonIcons.h"

#include "shapes/ShapeSketch.h"
#include "shapes/SketchRenderer.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>
#include <optional>

namespace cv {

namespace {

// Example rows: a leg of 60 cm, hooks and bends at their usual values.
QList<SegmentRow> exampleRows(const ChainButton& button)
{
    using K = ChainButton::Kind;
    const QString cm = segment::unitCm();
    const QString degrees = segment::unitDegrees();
    const QString leg = QStringLiteral("60");
    const QString hook = QStringLiteral("20");
    switch (button.kind) {
    case K::Horizontal:
    case K::Vertical:
    case K::Hook: return {{leg, cm, button.code}};
    case K::Diagonal:
    case K::StartDiagonal: return {{QStringLiteral("45"), degrees, {}}, {leg, cm, button.code}};
    case K::StartHook: return {{hook, cm, button.code}, {button.bend, degrees, {}}, {leg, cm, button.bodyCode}};
    case K::EndL:
        return {{leg, cm, QStringLiteral("H")}, {button.bend, degrees, {}}, {hook, cm, QStringLiteral("VA")}};
    case K::End180:
        return {{leg, cm, QStringLiteral("H")}, {button.bend, degrees, {}}, {hook, cm, QStringLiteral("GH")}};
    }
    return {};
}

// The part of the canvas the chain covers, in user units.
QRectF chainBounds(const SketchDrawing& drawing)
{
    QRectF bounds;
    for (const QLineF& line : drawing.lines)
        bounds |= QRectF(line.p1(), line.p2()).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const SketchArc& arc : drawing.arcs)
        bounds |= QRectF(arc.centre - QPointF(arc.radius, arc.radius), arc.centre + QPointF(arc.radius, arc.radius));
    return bounds;
}

// The unit direction of the last line drawn, towards where the pen stopped.
std::optional<QPointF> travel(const SketchDrawing& drawing)
{
    if (drawing.lines.isEmpty())
        return std::nullopt;
    const QLineF last = drawing.lines.last();
    // The pen stops at one end of the line; the run starts at the other.
    const bool endsAtFirst = QLineF(last.p1(), drawing.pen).length() < QLineF(last.p2(), drawing.pen).length();
    const QPointF from = endsAtFirst ? last.p2() : last.p1();
    const QLineF run(from, drawing.pen);
    if (run.length() <= 0)
        return std::nullopt;
    return (drawing.pen - from) / run.length();
}

} // namespace

QIcon chainButtonIcon(const ChainButton& button, int size)
{
    SketchDrawing drawing = ShapeSketch().redraw(exampleRows(button));
    // One pixel per user unit and no centre lines: the stroke alone, cut out below.
    drawing.canvasPixels = QSize(int(SketchDrawing::UserUnits), int(SketchDrawing::UserUnits));
    drawing.centreLines.clear();
    const QRectF bounds = chainBounds(drawing);

    QPixmap picture(size, size);
    picture.fill(Qt::white);
    if (bounds.isEmpty())
        return QIcon(picture);
    QPainter painter(&picture);
    const double margin = 3;
    const double scale = (size - 2 * margin) / std::max(bounds.width(), bounds.height());
    painter.translate(size / 2.0, size / 2.0);
    painter.scale(scale, scale);
    painter.translate(-bounds.center());
    SketchRenderer::paintCanvas(painter, drawing);
    // A straight line alone does not say which way it runs: an arrowhead at
    // the pen's last position does.
    if (const auto way = travel(drawing)) {
        const QPointF tip = drawing.pen;
        const QPointF back = -*way * (4 / scale);
        const QPointF side(-way->y() * (3 / scale), way->x() * (3 / scale));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SketchRenderer::sketchColour().darker(130));
        painter.drawPolygon(QPolygonF({tip + back * 0.2, tip + back + side, tip + back - side}));
    }
    painter.end();
    return QIcon(picture);
}

} // namespace cv
