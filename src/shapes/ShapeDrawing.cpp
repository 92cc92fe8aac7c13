/*
 * Lays out a bar's shape inside a box and paints it. A chain of legs is walked into points with y
 * up, fitted into the box with room left for text, and turned into painter paths; rings, arcs and
 * spirals are built straight into the box. Builder collects the bar and guide paths and gives each
 * value the first candidate place that fits. All measuring and placing happens in layout before
 * paint draws anything: guides first, then the bar, then the labels on white so they sit above the
 * line.
 */
#include "shapes/ShapeDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QtMath>

#include <algorithm>
#include <optional>
#include <cmath>

namespace cv::ShapeDrawing {

namespace {

constexpr double ShortestShare = 0.22; // of the longest leg, so a 10 cm hook beside a 12 m bar stays visible
// Radius of a bend folded back on itself, as a share of the longest drawn leg: a 200-unit longest
// leg gives a radius of 14.
constexpr double RoundBendShare = 0.07;

// Unit vector for a heading in y-up coordinates: 0 points right, 90 points up.
QPointF unit(double degrees)
{
    const double r = qDegreesToRadians(degrees);
    return {std::cos(r), std::sin(r)};
}

// One entry in legs per leg, but points also holds the arc points of round bends. bends and
// bendDirections only cover bends that were actually turned, so they can be shorter than the
// shape's bends.
struct Walked {
    QList<QPointF> points;             // the drawn line, y up
    QList<QPair<QPointF, QPointF>> legs; // start and end of each leg's straight part
    QList<QPointF> bends;              // the corner of each bend
    QList<QPair<QPointF, QPointF>> bendDirections; // direction in and out
};

// Negative lengths count by their size. If every leg is zero, every leg is drawn 1 long. Example,
// legs 1200 and 10: to scale the short one becomes 48 (4%); otherwise it becomes 264 (22%).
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

// Starts at the origin facing startHeading and advances each leg by its drawn length. It turns
// after every leg but the last. A leg with no bend after it keeps the heading, so the next leg
// carries on straight.
Walked walk(const ShapePath& shape)
{
    Walked w;
    const QList<double> lengths = drawnLengths(shape);
    double longest = 0;
    for (double l : lengths)
        longest = std::max(longest, l);
    // Taken from the drawn lengths, so the round bend keeps its size relative to the picture, not
    // to the real lengths.
    const double radius = longest * RoundBendShare;
    QPointF at(0, 0);
    double heading = shape.startHeading;
    w.points << at;
    for (int i = 0; i < shape.legs.size(); ++i) {
        const QPointF start = at;
        at += unit(heading) * lengths[i];
        w.points << at;
        w.legs.append({start, at});
        // No turn after the last leg, and extra bends beyond the legs are never read.
        if (i >= shape.bends.size() || i + 1 >= shape.legs.size())
            continue;
        const double angle = shape.bends[i].angle;
        const QPointF in = unit(heading);
        w.bends << at;
        if (std::fabs(angle) >= 170) {
            // A bar folded back on itself is drawn round, or its two legs would lie on one line.
            const double side = angle > 0 ? 90 : -90;
            // The centre sits a radius to the turning side of the corner. Starting the arc at
            // heading - side puts its first point back on the corner. For a 180° fold the arc ends
            // two radii across, so the returning leg runs parallel to the first.
            const QPointF centre = at + unit(heading + side) * radius;
            const double from = heading - side;
            const int steps = 10;
            for (int s = 1; s <= steps; ++s)
                w.points << centre + unit(from + angle * s / steps) * radius;
            // The next leg starts from the end of the arc, not from the corner recorded in bends.
            at = w.points.last();
        }
        heading += angle;
        // The incoming direction is the heading before any round-bend arc; both directions are
        // still y-up here.
        w.bendDirections.append({in, unit(heading)});
    }
    return w;
}

// Maps model points (y up) to the page (y down) with one scale for both axes.
struct Fit {
    double scale = 1;
    QPointF offset; // screen = offset + (x, -y) * scale
    QPointF map(QPointF p) const { return {offset.x() + p.x() * scale, offset.y() - p.y() * scale}; }
};

// Needs at least one point. If the points lie on a line, the flat axis is ignored: width 100,
// height 0 in a 400×300 area gives scale 4. A single point keeps scale 1.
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
    // Puts the middle of the points' bounds at the middle of the area; the y term is added because
    // of the flip.
    f.offset = QPointF(area.center().x() - centre.x() * f.scale, area.center().y() + centre.y() * f.scale);
    return f;
}

// Lengths under 1e-9 give the null vector, which callers test with isNull.
QPointF normalised(QPointF v)
{
    const double n = std::hypot(v.x(), v.y());
    return n > 1e-9 ? v / n : QPointF(0, 0);
}

// Collects a drawing's lines and written values. A value goes to the first
// of its candidate places that lies inside the box, clear of the values
// already placed and of the bar; failing that, the first clear of the other
// values; failing that, its first place.
struct Builder {
    Layout out;
    // Measured with the painter's device, so sizes match what will be printed or shown.
    QFontMetricsF metrics;
    double textHeight;
    QRectF box;

    Builder(const QFont& font, const QPaintDevice* device, const QRectF& area)
        : metrics(font, const_cast<QPaintDevice*>(device)), textHeight(metrics.height()), box(area)
    {
    }

    // The text box is widened by one unit on each side.
    QSizeF size(const QString& text) const { return metrics.boundingRect(text).adjusted(-1, 0, 1, 0).size(); }

    QRectF rectAt(QPointF centre, const QString& text) const
    {
        QRectF r(QPointF(0, 0), size(text));
        r.moveCenter(centre);
        return r;
    }

    bool clearOfLabels(const QRectF& r) const
    {
        for (const Label& other : out.labels)
            if (other.rect.intersects(r))
                return false;
        return true;
    }

    // The stroked outline is cached and rebuilt only when the bar's element count changes. It is
    // 1.5 pen widths wide with round caps, so a label keeps a small margin from the line.
    bool clearOfBar(const QRectF& r)
    {
        if (m_strokedFor != out.bar.elementCount()) {
            QPainterPathStroker stroker;
            stroker.setWidth(out.penWidth * 1.5);
            stroker.setCapStyle(Qt::RoundCap);
            m_stroke = stroker.createStroke(out.bar);
            m_strokedFor = out.bar.elementCount();
        }
        return !m_stroke.intersects(r);
    }

    // Empty text or no candidates adds no label.
    void label(const QList<QPointF>& centres, const QString& text)
    {
        if (text.isEmpty() || centres.isEmpty())
            return;
        std::optional<QRectF> clear, inside;
        for (const QPointF& c : centres) {
            const QRectF r = rectAt(c, text);
            // A place outside the box or over another label is never kept. One that only touches
            // the bar is held as the fallback inside.
            if (!box.contains(r) || !clearOfLabels(r))
                continue;
            if (clearOfBar(r)) {
                clear = r;
                break;
            }
            if (!inside)
                inside = r;
        }
        // When no candidate passes, the first candidate is used even if it lies outside the box or
        // over another value.
        out.labels.append(Label{text, clear ? *clear : inside ? *inside : rectAt(centres.first(), text)});
    }
    void label(QPointF centre, const QString& text) { label(QList<QPointF>{centre}, text); }

    // Places beside the straight line a..e, on the side of `side` first.
    QList<QPointF> besideLine(QPointF a, QPointF e, QPointF side, const QString& text) const
    {
        // The left-hand normal of a→e. A zero-length leg uses screen up instead.
        QPointF normal = normalised(QPointF(-(e - a).y(), (e - a).x()));
        if (normal.isNull())
            normal = QPointF(0, -1);
        if (QPointF::dotProduct(normal, side) < 0)
            normal = -normal;
        const QSizeF s = size(text);
        const double clearance = out.penWidth + textHeight * 0.2;
        QList<QPointF> places;
        for (const QPointF& n : {normal, -normal})
            for (double further : {0.0, textHeight * 0.8}) {
                // Projects half the text size onto the normal so the box edge, not its centre,
                // clears the line. For a horizontal leg with normal (0,-1), away is half the text
                // height plus the clearance.
                const double away = std::fabs(n.x()) * s.width() / 2 + std::fabs(n.y()) * s.height() / 2 + clearance + further;
                // Twelve places in order: the preferred side at 0.5, 0.3 and 0.7 of the leg, then
                // the same a further 0.8 text height out, then the other side.
                for (double t : {0.5, 0.3, 0.7})
                    places << a + (e - a) * t + n * away;
            }
        return places;
    }

private:
    QPainterPath m_stroke;
    // -1 matches no element count, so the first check always strokes the bar.
    int m_strokedFor = -1;
};

// Walks the chain, leaves margins for the widest leg value, fits and maps the legs, builds the bar
// path, then places leg values and bend values in that order. Later labels avoid earlier ones.
void chain(Builder& b, const QRectF& box, const ShapePath& shape)
{
    const double textHeight = b.textHeight;
    const Walked w = walk(shape);
    double widest = 0;
    for (const ShapeLeg& leg : shape.legs)
        widest = std::max(widest, b.size(leg.label).width());
    // Room around the bar for the values written beside its outer legs.
    const double clearance = b.out.penWidth + textHeight * 0.2;
    // Side margins use the widest value text and top and bottom margins one text height, each with
    // the same clearance plus 0.3 text height.
    const double marginX = widest + clearance + textHeight * 0.3, marginY = textHeight + clearance + textHeight * 0.3;
    const QRectF area = box.adjusted(marginX, marginY, -marginX, -marginY);
    const Fit f = fit(w.points, area);
    QList<QPair<QPointF, QPointF>> legs; // on the page
    for (const auto& leg : w.legs)
        legs.append({f.map(leg.first), f.map(leg.second)});
    const int n = legs.size();

    // A closed stirrup's two hooks start at one corner: each is drawn just
    // inside the side it leaves from, so both show beside each other.
    const bool closedHooks = shape.closed && n >= 4 && shape.legs.first().hook && shape.legs.last().hook;
    if (closedHooks) {
        const double gap = std::max(b.out.penWidth * 2.5, textHeight * 0.3);
        const QPointF corner = legs[0].second;
        const QPointF firstSide = normalised(legs[1].second - legs[1].first);
        const QPointF lastSide = normalised(legs[n - 2].second - legs[n - 2].first);
        // Hooks that lie along the sides (90°, or a triangle's laps) start
        // together just inside the corner, a second corner inside the first;
        // hooks bent into the middle (135°) lie side by side.
        const QPointF firstHook = normalised(legs[0].second - legs[0].first);
        // The cross product is near zero when the first hook runs parallel to the last side,
        // within about three degrees.
        const bool alongSides = std::fabs(firstHook.x() * lastSide.y() - firstHook.y() * lastSide.x()) < 0.05;
        // Side by side, the first hook moves along its side and the last one back along its own.
        // Along the sides, both start at one point stepped in from both sides.
        const QPointF firstStart = alongSides ? corner + (firstSide - lastSide) * gap : corner + firstSide * gap;
        const QPointF lastStart = alongSides ? firstStart : corner - lastSide * gap;
        // Each hook keeps its length and direction. Only its position moves, so the first ends at
        // firstStart and the last begins at lastStart.
        legs[0] = {firstStart - (legs[0].second - legs[0].first), firstStart};
        legs[n - 1] = {lastStart, lastStart + (legs[n - 1].second - legs[n - 1].first)};
        // The body from leg 1 to leg n-2 is one subpath. The hooks are separate subpaths because
        // they no longer meet the corner.
        b.out.bar.moveTo(legs[1].first);
        for (int i = 1; i < n - 1; ++i)
            b.out.bar.lineTo(legs[i].second);
        for (int i : {0, n - 1}) {
            b.out.bar.moveTo(legs[i].first);
            b.out.bar.lineTo(legs[i].second);
        }
    } else {
        // Any other chain is the whole walked polyline, round-bend arcs included.
        b.out.bar.moveTo(f.map(w.points.first()));
        for (int i = 1; i < w.points.size(); ++i)
            b.out.bar.lineTo(f.map(w.points[i]));
    }

    // Values go on the side of each leg away from the middle of the shape.
    QPointF middle(0, 0);
    for (const QPointF& p : w.points)
        middle += f.map(p);
    // An average of all drawn points, so the arc points of a round bend pull it towards that bend.
    middle /= w.points.size();
    for (int i = 0; i < n; ++i) {
        const ShapeLeg& leg = shape.legs[i];
        if (closedHooks && (i == 0 || i == n - 1)) {
            // The hooks' value once when both are alike, outside their corner.
            if (i == n - 1 && leg.label == shape.legs.first().label)
                continue;
            const QPointF corner = legs[0].second;
            // The side that arrives at the corner minus the side that leaves it points diagonally
            // out of the corner.
            const QPointF outward = normalised((legs[n - 2].second - legs[n - 2].first) - (legs[1].second - legs[1].first));
            const QSizeF s = b.size(leg.label);
            const double away = std::fabs(outward.x()) * s.width() / 2 + std::fabs(outward.y()) * s.height() / 2 + b.out.penWidth;
            QList<QPointF> places{corner + outward * away, corner + outward * (away + textHeight * 0.5)};
            // Fallback places beside the hook, on the side away from the middle as seen from the
            // hook's start.
            places += b.besideLine(legs[i].first, legs[i].second, legs[i].first - middle, leg.label);
            b.label(places, leg.label);
            continue;
        }
        const QPointF mid = (legs[i].first + legs[i].second) / 2;
        QPointF side = mid - middle;
        if (n == 1)
            side = QPointF(0, -1); // a straight bar: its length above it
        QList<QPointF> places;
        // A hook bent back sharply (135°) leaves no room between itself and
        // its leg: its value goes outside the corner first.
        const bool endHook = leg.hook && n > 1 && (i == 0 || i == n - 1);
        // The first leg reads the first bend and the last leg reads the last bend.
        const double hookBend = endHook && !shape.bends.isEmpty() ? std::fabs(i == 0 ? shape.bends.first().angle : shape.bends.last().angle) : 0;
        // Only bends between 100 and 170 exclusive. Folds of 170 or more are drawn round, and
        // right-angle hooks take the places beside the line.
        if (endHook && hookBend > 100 && hookBend < 170) {
            const QPointF corner = i == 0 ? legs[0].second : legs[i].first;
            const QPointF in = normalised(i == 0 ? legs[0].second - legs[0].first : legs[i - 1].second - legs[i - 1].first);
            const QPointF out = normalised(i == 0 ? legs[1].second - legs[1].first : legs[i].second - legs[i].first);
            // in - out points out of the corner, away from the leg the bend turns into.
            const QPointF outward = normalised(in - out);
            const QSizeF sz = b.size(leg.label);
            const double away = std::fabs(outward.x()) * sz.width() / 2 + std::fabs(outward.y()) * sz.height() / 2 + b.out.penWidth;
            places << corner + outward * away << corner + outward * (away + textHeight * 0.5);
        }
        places += b.besideLine(legs[i].first, legs[i].second, side, leg.label);
        b.label(places, leg.label);
    }
    // Bounded by both lists, since walk records only the bends it turned.
    for (int i = 0; i < w.bends.size() && i < shape.bends.size(); ++i) {
        if (shape.bends[i].label.isEmpty())
            continue;
        const QPointF corner = f.map(w.bends[i]);
        // Inside the bend: between the leg it leaves and the leg it starts.
        const QPointF in(w.bendDirections[i].first.x(), -w.bendDirections[i].first.y());
        const QPointF out(w.bendDirections[i].second.x(), -w.bendDirections[i].second.y());
        // out - in points into the turn. A straight bend gives the null vector and falls back to
        // screen up.
        QPointF inside = normalised(out - in);
        if (inside.isNull())
            inside = QPointF(0, -1);
        const QString& text = shape.bends[i].label;
        b.label({corner + inside * textHeight * 1.4, corner + inside * textHeight * 2.2, corner - inside * textHeight * 1.2,
                 corner + inside * textHeight * 3.0},
                text);
    }
}

// The circle is at least two text heights across. Beyond that it takes the smallest of: the width
// left after the lap value on both sides, 60% of the width, and the height less room for text.
void ring(Builder& b, const QRectF& box, const ShapePath& shape)
{
    const double textHeight = b.textHeight;
    const double lapWidth = b.size(shape.lapLabel).width();
    const double size = std::max(textHeight * 2, std::min({box.width() - lapWidth * 2 - textHeight * 2, box.width() * 0.6,
                                                          box.height() - textHeight * 1.2}));
    const double r = size / 2;
    // Shifted left by half the lap value's width, but never closer than a radius plus a text
    // height to the left edge.
    const QPointF centre(std::max(box.left() + r + textHeight, box.center().x() - lapWidth / 2), box.center().y());
    const QRectF circle(centre - QPointF(r, r), QSizeF(size, size));
    b.out.bar.addEllipse(circle);
    // The lap: a short second turn outside the ring, on its right.
    const QRectF outer = circle.adjusted(-size * 0.06, -size * 0.06, size * 0.06, size * 0.06);
    // Qt arc angles run counterclockwise from three o'clock, so -25..+25 is a short arc on the
    // right, 6% outside the ring.
    b.out.bar.arcMoveTo(outer, -25);
    b.out.bar.arcTo(outer, -25, 50);
    QPointF hookTip;
    if (shape.hookAngle > 0) {
        // The hooks at the two ends of the lap, bent into the ring: straight
        // back (180°) or at 45° towards its middle (135°).
        const double a = qDegreesToRadians(20.0);
        const QPointF top = centre + QPointF(r * std::cos(a), -r * std::sin(a));
        const QPointF bottom(top.x(), 2 * centre.y() - top.y());
        const double hook = size * 0.22;
        // Screen y points down, so (-1, 0.75) aims the top hook left and down towards the middle;
        // 180° hooks point straight left. The bottom hook mirrors it upwards.
        const QPointF down = shape.hookAngle >= 170 ? QPointF(-1, 0) : normalised(QPointF(-1, 0.75));
        const QPointF up(down.x(), -down.y());
        b.out.bar.moveTo(top);
        b.out.bar.lineTo(top + down * hook);
        b.out.bar.moveTo(bottom);
        b.out.bar.lineTo(bottom + up * hook);
        hookTip = top + down * hook;
    }
    b.out.guides.moveTo(circle.left(), centre.y());
    b.out.guides.lineTo(circle.right(), centre.y());
    b.label({centre - QPointF(0, textHeight * 0.8), centre + QPointF(0, textHeight * 0.8)}, shape.diameterLabel);
    // Right of the lap arc at the ring's height, then one text height lower.
    b.label({QPointF(outer.right() + lapWidth / 2 + textHeight * 0.3, centre.y()),
             QPointF(outer.right() + lapWidth / 2 + textHeight * 0.3, centre.y() + textHeight)},
            shape.lapLabel);
    if (shape.hookAngle > 0) {
        const double w = b.size(shape.hookLabel).width();
        b.label({hookTip + QPointF(-w / 2 - textHeight * 0.2, -textHeight * 0.6),
                 QPointF(outer.right() + w / 2 + textHeight * 0.3, centre.y() - r * 0.55),
                 QPointF(centre.x(), circle.top() + textHeight * 0.7)},
                shape.hookLabel);
    }
}

// A radius of zero or less is treated as 1. The sweep is arc length over radius in radians, a
// quarter turn when no length is given. It is clamped so it never shrinks away or closes into a
// circle.
void arc(Builder& b, const QRectF& box, const ShapePath& shape)
{
    const double textHeight = b.textHeight;
    const double radius = shape.radius > 0 ? shape.radius : 1;
    double sweep = shape.arcLength > 0 ? shape.arcLength / radius : M_PI / 2; // radians
    sweep = std::clamp(sweep, 0.2, 2 * M_PI - 0.2);
    QList<QPointF> pts;
    for (int s = 0; s <= 24; ++s) {
        // 25 points from π/2 + sweep/2 down to π/2 - sweep/2, symmetric about the top, so pts[12]
        // is the apex. A quarter turn runs from 135° to 45°.
        const double a = M_PI / 2 + sweep / 2 - sweep * s / 24;
        pts << QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    const QRectF area = box.adjusted(textHeight * 2, textHeight * 1.3, -textHeight * 2, -textHeight * 1.6);
    const Fit f = fit(pts, area);
    b.out.bar.moveTo(f.map(pts.first()));
    for (const QPointF& p : pts)
        b.out.bar.lineTo(f.map(p));
    // Guides: the chord between the ends, and the rise from the chord's middle up to the apex.
    b.out.guides.moveTo(f.map(pts.first()));
    b.out.guides.lineTo(f.map(pts.last()));
    const QPointF chordMid = (f.map(pts.first()) + f.map(pts.last())) / 2;
    const QPointF top = f.map(pts[12]);
    b.out.guides.moveTo(chordMid);
    b.out.guides.lineTo(top);
    // Each value here has a single place, so it is written there whether or not it is clear.
    b.label(top - QPointF(0, textHeight * 0.8), shape.lengthLabel);
    b.label(chordMid + QPointF(0, textHeight * 0.8), shape.chordLabel);
    b.label((chordMid + top) / 2 + QPointF(textHeight * 1.5, 0), shape.riseLabel);
    b.label(QPointF(box.left() + textHeight * 2.2, box.top() + textHeight * 0.8), shape.radiusLabel);
}

// The five overlapping ellipses come from the box size alone; only the shape's two labels are
// read. Width is capped at 2.2 times the height, and each ellipse is 1.1 steps wide, with a step
// of a sixth of the width.
void spiral(Builder& b, const QRectF& box, const ShapePath& shape)
{
    const double textHeight = b.textHeight;
    const double h = box.height() - textHeight * 2.6;
    const double w = std::min(box.width() - textHeight * 5, h * 2.2);
    const double left = box.center().x() - w / 2 + textHeight;
    const double top = box.top() + textHeight * 0.6;
    const int turns = 5;
    const double step = w / (turns + 1);
    for (int i = 0; i < turns; ++i)
        b.out.bar.addEllipse(QRectF(left + i * step, top, step * 1.1, h));
    b.label(QPointF(left - textHeight * 1.8, top + h / 2), shape.diameterLabel);
    b.label(QPointF(box.center().x() + textHeight, top + h + textHeight * 0.9), shape.lengthLabel);
}

} // namespace

// The walked points before fitting, y up, including the arc points of round bends.
QList<QPointF> chainPoints(const ShapePath& shape)
{
    return walk(shape).points;
}

Layout layout(const QPainter& painter, const QRectF& box, const ShapePath& shape, const QFont& labels)
{
    Builder b(labels, painter.device(), box);
    // One forty-fifth of the box's smaller side, at least 1: a 450×300 box gives a pen of about
    // 6.7. It is set first because the label clearances use it.
    b.out.penWidth = std::max(1.0, std::min(box.width(), box.height()) / 45.0);
    switch (shape.kind) {
    case ShapePath::Kind::Legs:
        // A Legs shape with no legs gives an empty layout.
        if (!shape.legs.isEmpty())
            chain(b, box, shape);
        break;
    case ShapePath::Kind::Ring:
        ring(b, box, shape);
        break;
    case ShapePath::Kind::Arc:
        arc(b, box, shape);
        break;
    case ShapePath::Kind::Spiral:
        spiral(b, box, shape);
        break;
    }
    return b.out;
}

void paint(QPainter& painter, const QRectF& box, const ShapePath& shape, const QFont& labels)
{
    const Layout drawing = layout(painter, box, shape, labels);
    // save and restore return the painter's pen, brush, font and hints to the caller unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(labels);
    painter.setBrush(Qt::NoBrush);
    // Guides are drawn at half the pen width, dashed, before the bar so the bar lies over them.
    painter.setPen(QPen(Qt::black, drawing.penWidth / 2, Qt::DashLine));
    painter.drawPath(drawing.guides);
    painter.setPen(QPen(Qt::black, drawing.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(drawing.bar);
    for (const Label& label : drawing.labels) {
        // Labels come last, and their white rectangles cover any line beneath the text.
        painter.fillRect(label.rect, Qt::white);
        painter.drawText(label.rect, Qt::AlignCenter, label.text);
    }
    painter.restore();
}

} // namespace cv::ShapeDrawing
