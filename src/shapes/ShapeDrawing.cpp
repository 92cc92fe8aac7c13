#include "shapes/ShapeDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace cv::ShapeDrawing {

namespace {

constexpr double ShortestShare = 0.22; // of the longest leg, so a 10 cm hook beside a 12 m bar stays visible
constexpr double RoundBendShare = 0.07;

QPointF unit(double degrees)
{
    const double r = qDegreesToRadians(degrees);
    return {std::cos(r), std::sin(r)};
}

struct Walked {
    QList<QPointF> points;             // the drawn line, y up
    QList<QPair<QPointF, QPointF>> legs; // start and end of each leg's straight part
    QList<QPointF> bends;              // the corner of each bend
    QList<QPair<QPointF, QPointF>> bendDirections; // direction in and out
};

QList<double> drawnLengths(const ShapePath& shape)
{
    double longest = 0;
    for (const ShapeLeg& leg : shape.legs)
        longest = std::max(longest, std::fabs(leg.length));
    QList<double> lengths;
    for (const ShapeLeg& leg : shape.legs) {
        const double l = std::fabs(leg.length);
        if (longest <= 0)
            lengths << 1.0;
        else if (shape.toScale)
            lengths << std::max(l, longest * 0.04);
        else
            lengths << std::max(l, longest * ShortestShare);
    }
    return lengths;
}

Walked walk(const ShapePath& shape)
{
    Walked w;
    const QList<double> lengths = drawnLengths(shape);
    double longest = 0;
    for (double l : lengths)
        longest = std::max(longest, l);
    const double radius = longest * RoundBendShare;
    QPointF at(0, 0);
    double heading = shape.startHeading;
    w.points << at;
    for (int i = 0; i < shape.legs.size(); ++i) {
        const QPointF start = at;
        at += unit(heading) * lengths[i];
        w.points << at;
        w.legs.append({start, at});
        if (i >= shape.bends.size() || i + 1 >= shape.legs.size())
            continue;
        const double angle = shape.bends[i].angle;
        const QPointF in = unit(heading);
        w.bends << at;
        if (std::fabs(angle) >= 170) {
            // A bar folded back on itself is drawn round, or its two legs would lie on one line.
            const double side = angle > 0 ? 90 : -90;
            const QPointF centre = at + unit(heading + side) * radius;
            const double from = heading - side;
            const int steps = 10;
            for (int s = 1; s <= steps; ++s)
                w.points << centre + unit(from + angle * s / steps) * radius;
            at = w.points.last();
        }
        heading += angle;
        w.bendDirections.append({in, unit(heading)});
    }
    return w;
}

struct Fit {
    double scale = 1;
    QPointF offset; // screen = offset + (x, -y) * scale
    QPointF map(QPointF p) const { return {offset.x() + p.x() * scale, offset.y() - p.y() * scale}; }
};

Fit fit(const QList<QPointF>& points, const QRectF& area)
{
    double minX = points.first().x(), maxX = minX, minY = points.first().y(), maxY = minY;
    for (const QPointF& p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    const double w = maxX - minX, h = maxY - minY;
    const double sx = w > 1e-9 ? area.width() / w : 1e12;
    const double sy = h > 1e-9 ? area.height() / h : 1e12;
    Fit f;
    f.scale = std::min(sx, sy);
    if (f.scale >= 1e12)
        f.scale = 1;
    const QPointF centre((minX + maxX) / 2, (minY + maxY) / 2);
    f.offset = QPointF(area.center().x() - centre.x() * f.scale, area.center().y() + centre.y() * f.scale);
    return f;
}

void drawLabel(QPainter& painter, QPointF centre, const QString& text)
{
    const QFontMetricsF metrics(painter.font());
    QRectF r = metrics.boundingRect(text);
    r.moveCenter(centre);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(r.adjusted(-1, 0, 1, 0));
    painter.restore();
    painter.drawText(r, Qt::AlignCenter, text);
}

void paintChain(QPainter& painter, const QRectF& box, const ShapePath& shape, double textHeight)
{
    const Walked w = walk(shape);
    const double margin = textHeight * 1.3;
    const QRectF area = box.adjusted(margin * 1.6, margin, -margin * 1.6, -margin);
    const Fit f = fit(w.points, area);

    QPainterPath line;
    line.moveTo(f.map(w.points.first()));
    for (int i = 1; i < w.points.size(); ++i)
        line.lineTo(f.map(w.points[i]));
    painter.drawPath(line);

    // Values go on the side of each leg away from the middle of the shape.
    QPointF middle(0, 0);
    for (const QPointF& p : w.points)
        middle += f.map(p);
    middle /= w.points.size();
    for (int i = 0; i < w.legs.size(); ++i) {
        const QPointF a = f.map(w.legs[i].first), b = f.map(w.legs[i].second);
        const QPointF mid = (a + b) / 2;
        QPointF normal(-(b - a).y(), (b - a).x());
        const double length = std::hypot(normal.x(), normal.y());
        normal = length > 0 ? normal / length : QPointF(0, -1);
        if (QPointF::dotProduct(normal, mid - middle) < 0 || (w.legs.size() == 1 && normal.y() > 0))
            normal = -normal;
        const double away = std::fabs(normal.x()) > 0.7 ? textHeight * 1.6 : textHeight * 0.75;
        drawLabel(painter, mid + normal * away, shape.legs[i].label);
    }
    for (int i = 0; i < w.bends.size() && i < shape.bends.size(); ++i) {
        if (shape.bends[i].label.isEmpty())
            continue;
        const QPointF corner = f.map(w.bends[i]);
        // Inside the bend: between the leg it leaves and the leg it starts.
        const QPointF in(w.bendDirections[i].first.x(), -w.bendDirections[i].first.y());
        const QPointF out(w.bendDirections[i].second.x(), -w.bendDirections[i].second.y());
        QPointF inside = out - in;
        const double n = std::hypot(inside.x(), inside.y());
        inside = n > 1e-9 ? inside / n : QPointF(0, -1);
        drawLabel(painter, corner + inside * textHeight * 1.4, shape.bends[i].label);
    }
}

void paintRing(QPainter& painter, const QRectF& box, const ShapePath& shape, double textHeight)
{
    const double size = std::min(box.width() * 0.6, box.height() - textHeight * 1.2);
    const QRectF circle(box.center().x() - size / 2 - box.width() * 0.08, box.center().y() - size / 2, size, size);
    painter.drawEllipse(circle);
    // The lap: a short second turn outside the ring.
    const QRectF outer = circle.adjusted(-size * 0.06, -size * 0.06, size * 0.06, size * 0.06);
    painter.drawArc(outer, -25 * 16, 50 * 16);
    if (shape.hookAngle > 0) {
        const QPointF top = circle.center() + QPointF(size / 2 * std::cos(qDegreesToRadians(20.0)), -size / 2 * std::sin(qDegreesToRadians(20.0)));
        const QPointF bottom(top.x(), 2 * circle.center().y() - top.y());
        const double hook = size * 0.25;
        const double slope = shape.hookAngle >= 170 ? 0 : 1;
        painter.drawLine(top, top + QPointF(-hook, -hook * slope));
        painter.drawLine(bottom, bottom + QPointF(-hook, hook * slope));
        drawLabel(painter, top + QPointF(-hook * 1.2, -hook * slope - textHeight * 0.7), shape.hookLabel);
    }
    painter.save();
    painter.setPen(QPen(painter.pen().color(), painter.pen().widthF() / 2, Qt::DashLine));
    painter.drawLine(QPointF(circle.left(), circle.center().y()), QPointF(circle.right(), circle.center().y()));
    painter.restore();
    drawLabel(painter, circle.center() - QPointF(0, textHeight * 0.8), shape.diameterLabel);
    QFontMetricsF metrics(painter.font());
    const double lapWidth = metrics.horizontalAdvance(shape.lapLabel);
    drawLabel(painter, QPointF(std::min(outer.right() + lapWidth / 2 + textHeight * 0.3, box.right() - lapWidth / 2), circle.center().y()),
              shape.lapLabel);
}

void paintArc(QPainter& painter, const QRectF& box, const ShapePath& shape, double textHeight)
{
    const double radius = shape.radius > 0 ? shape.radius : 1;
    double sweep = shape.arcLength > 0 ? shape.arcLength / radius : M_PI / 2; // radians
    sweep = std::clamp(sweep, 0.2, 2 * M_PI - 0.2);
    QList<QPointF> pts;
    for (int s = 0; s <= 24; ++s) {
        const double a = M_PI / 2 + sweep / 2 - sweep * s / 24;
        pts << QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    const QRectF area = box.adjusted(textHeight * 2, textHeight * 1.3, -textHeight * 2, -textHeight * 1.6);
    const Fit f = fit(pts, area);
    QPainterPath arc;
    arc.moveTo(f.map(pts.first()));
    for (const QPointF& p : pts)
        arc.lineTo(f.map(p));
    painter.drawPath(arc);
    painter.save();
    painter.setPen(QPen(painter.pen().color(), painter.pen().widthF() / 2, Qt::DashLine));
    painter.drawLine(f.map(pts.first()), f.map(pts.last()));
    const QPointF chordMid = (f.map(pts.first()) + f.map(pts.last())) / 2;
    const QPointF top = f.map(pts[12]);
    painter.drawLine(chordMid, top);
    painter.restore();
    drawLabel(painter, top - QPointF(0, textHeight * 0.8), shape.lengthLabel);
    drawLabel(painter, chordMid + QPointF(0, textHeight * 0.8), shape.chordLabel);
    drawLabel(painter, (chordMid + top) / 2 + QPointF(textHeight * 1.5, 0), shape.riseLabel);
    drawLabel(painter, QPointF(box.left() + textHeight * 2.2, box.top() + textHeight * 0.8), shape.radiusLabel);
}

void paintSpiral(QPainter& painter, const QRectF& box, const ShapePath& shape, double textHeight)
{
    const double h = box.height() - textHeight * 2.6;
    const double w = std::min(box.width() - textHeight * 5, h * 2.2);
    const double left = box.center().x() - w / 2 + textHeight;
    const double top = box.top() + textHeight * 0.6;
    const int turns = 5;
    const double step = w / (turns + 1);
    for (int i = 0; i < turns; ++i)
        painter.drawEllipse(QRectF(left + i * step, top, step * 1.1, h));
    drawLabel(painter, QPointF(left - textHeight * 1.8, top + h / 2), shape.diameterLabel);
    drawLabel(painter, QPointF(box.center().x() + textHeight, top + h + textHeight * 0.9), shape.lengthLabel);
}

} // namespace

QList<QPointF> chainPoints(const ShapePath& shape)
{
    return walk(shape).points;
}

void paint(QPainter& painter, const QRectF& box, const ShapePath& shape, const QFont& labels)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(labels);
    const double textHeight = QFontMetricsF(labels, painter.device()).height();
    QPen pen(Qt::black, std::max(1.0, std::min(box.width(), box.height()) / 45.0), Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (shape.kind) {
    case ShapePath::Kind::Legs:
        if (!shape.legs.isEmpty())
            paintChain(painter, box, shape, textHeight);
        break;
    case ShapePath::Kind::Ring:
        paintRing(painter, box, shape, textHeight);
        break;
    case ShapePath::Kind::Arc:
        paintArc(painter, box, shape, textHeight);
        break;
    case ShapePath::Kind::Spiral:
        paintSpiral(painter, box, shape, textHeight);
        break;
    }
    painter.restore();
}

} // namespace cv::ShapeDrawing
