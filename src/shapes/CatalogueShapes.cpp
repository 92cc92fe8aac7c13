/*
 * Turns a catalogue shape code and a row's lettered dimension values into a ShapePath: a chain of
 * legs and bends for most codes, or a ring, arc or spiral described by its measures for the 80x
 * codes. The Chain helper holds a reference to the values and appends one leg or bend per call, so
 * each code reads in drawing order from its start heading. The values map must therefore outlive
 * any Chain built on it. dimensionLabel and angleLabel make the texts written at legs and bends,
 * and a code not listed gives an empty result.
 */
#include "shapes/CatalogueShapes.h"

#include "barlist/ShapeGeometry.h"

#include <QtMath>
#include <cmath>

namespace cv {

QString dimensionLabel(double value)
{
    // Rounds to tenths and drops the decimal when the result is whole: 12.34 gives "12.3", and
    // 12.96 becomes 13.0, written "13". In the default rounding mode a tie goes to even, so 0.25
    // gives "0.2".
    const double tenths = std::nearbyint(value * 10) / 10;
    return QString::number(tenths, 'f', std::fmod(tenths, 1.0) == 0 ? 0 : 1);
}

QString angleLabel(double degrees)
{
    // The sign is dropped, so a bend of -135 is labelled "135°"; the drawing shows the direction.
    return dimensionLabel(std::fabs(degrees)) + QChar(0x00B0);
}

namespace {

// Builds a chain leg by leg; a letter without a value (a hidden line the row
// did not carry) reads the line it repeats.
class Chain {
public:
    // Keeps a reference to the values, not a copy.
    Chain(const DimensionValues& values, double heading) : m_values(values) { m_path.startHeading = heading; }

    double value(const QString& letter, const QString& repeats = {}) const
    {
        if (m_values.contains(letter))
            return m_values.value(letter);
        // A letter that is present wins even when its value is 0. A missing letter reads
        // `repeats`, or 0 when there is none: 201's second hook takes A's length when the row
        // carries no E.
        return repeats.isEmpty() ? 0.0 : m_values.value(repeats);
    }
    Chain& leg(const QString& letter, const QString& repeats = {}, bool hook = false)
    {
        const double v = value(letter, repeats);
        // The label comes from the value, not the letter; a zero-length leg can have its label
        // replaced by its letter afterwards.
        m_path.legs.append(ShapeLeg{v, dimensionLabel(v), hook, letter});
        return *this;
    }
    Chain& hook(const QString& letter, const QString& repeats = {}) { return leg(letter, repeats, true); }
    // A bend whose angle the drawing shows by itself (right angles, hooks).
    Chain& turn(double angle)
    {
        m_path.bends.append(ShapeBend{angle, QString()});
        return *this;
    }
    // A bend whose angle is a value of the row: written at the bend.
    Chain& turnBy(double angle) { return turnLabelled(angle, true); }
    Chain& turnLabelled(double angle, bool labelled)
    {
        m_path.bends.append(ShapeBend{angle, labelled ? angleLabel(angle) : QString()});
        return *this;
    }
    // Writes whole-degree labels on bends drawn at exact angles.
    Chain& labelBends(std::initializer_list<int> bends, std::initializer_list<double> angles)
    {
        // Pairs bends and angles by position. Each index must name a bend that has already been
        // appended, and `angles` must hold at least as many entries as `bends`.
        auto angle = angles.begin();
        for (int bend : bends)
            m_path.bends[bend].label = angleLabel(*angle++);
        return *this;
    }
    Chain& toScale()
    {
        m_path.toScale = true;
        return *this;
    }
    Chain& closed()
    {
        m_path.closed = true;
        // A closed shape is also drawn to scale.
        return toScale();
    }
    ShapePath path() const { return m_path; }

private:
    const DimensionValues& m_values;
    ShapePath m_path;
};

ShapePath ring(const DimensionValues& v, const QString& diameter, const QString& lap, double hookAngle,
               const QString& hook)
{
    ShapePath p;
    p.kind = ShapePath::Kind::Ring;
    p.diameter = v.value(diameter);
    p.lap = v.value(lap);
    p.hookAngle = hookAngle;
    // An empty hook letter means no hook: length 0 and no hook label. A letter absent from the
    // values reads as 0.0.
    p.hookLength = hook.isEmpty() ? 0 : v.value(hook);
    p.diameterLabel = QChar(0x00D8) + QStringLiteral(" ") + dimensionLabel(p.diameter);
    p.lapLabel = QStringLiteral("traslapo ") + dimensionLabel(p.lap);
    if (!hook.isEmpty())
        p.hookLabel = dimensionLabel(p.hookLength);
    return p;
}

} // namespace

bool bentAsStirrup(const QString& code)
{
    static const QStringList codes{"408", "501", "502", "503", "504", "505", "506", "802", "803", "804"};
    return codes.contains(code);
}

std::optional<ShapePath> catalogueShapePath(const QString& code, const DimensionValues& v)
{
    // Trimmed, so a code stored with spaces around it still matches.
    const QString c = code.trimmed();
    if (c == u"000")
        return Chain(v, 0).leg("A").path();
    if (c == u"101")
        return Chain(v, -90).hook("A").turn(90).leg("C").path();
    if (c == u"102")
        return Chain(v, 180).hook("A").turn(180).leg("C").path();
    if (c == u"103")
        return Chain(v, 0).leg("A").turnBy(v.value("B")).leg("C").path();
    // Mirror of 103: it starts heading left and turns by minus B.
    if (c == u"103A")
        return Chain(v, 180).leg("A").turnBy(-v.value("B")).leg("C").path();
    if (c == u"201")
        return Chain(v, -90).hook("A").turn(90).leg("C").turn(90).hook("E", "A").path();
    if (c == u"202")
        return Chain(v, 180).hook("A").turn(180).leg("C").turn(180).hook("E", "A").path();
    if (c == u"204")
        return Chain(v, -90).leg("A").turn(90).leg("C").turn(90).hook("E").path();
    if (c == u"206")
        return Chain(v, -90).leg("A").turn(90).leg("C").turn(90).leg("E").path();
    if (c == u"206A")
        return Chain(v, 90).leg("A").turn(-90).leg("C").turn(-90).leg("E").path();
    if (c == u"207")
        return Chain(v, 0).leg("A").turn(-90).leg("C").turn(90).leg("E").path();
    if (c == u"208" || c == u"208A") {
        const double a = v.value("B");
        // 208 and 208A share one chain. s flips the turn direction and the start heading, and the
        // second bend undoes the first, so legs A and E stay parallel. Only the first bend carries
        // the label.
        const double s = c == u"208" ? 1 : -1;
        return Chain(v, c == u"208" ? 0 : 180).leg("A").turnBy(s * a).leg("C").turn(-s * a).leg("E").path();
    }
    if (c == u"211")
        return Chain(v, 90).hook("A").turn(180).leg("C").turn(90).leg("E").path();
    if (c == u"301")
        return Chain(v, 0).hook("A").turn(-90).leg("C").turn(90).leg("E").turn(90).leg("G").path();
    if (c == u"303")
        return Chain(v, 180).hook("A").turn(90).leg("C").turn(90).leg("E").turn(90).hook("G", "A").path();
    if (c == u"402")
        return Chain(v, 180).hook("A").turn(90).leg("C").turn(90).leg("E").turn(90).leg("G").turn(90).hook("I", "A").path();
    if (c == u"403")
        return Chain(v, 0).leg("A").turn(90).leg("C").turn(-90).leg("E").turn(-90).leg("G", "C").turn(90).leg("I").path();
    if (c == u"404") {
        // Uses 45 only when the row has no B at all; a stored B of 0 stays 0.
        const double a = v.contains("B") ? v.value("B") : 45;
        return Chain(v, 0).leg("A").turnBy(a).leg("C").turn(-a).leg("E").turn(-a).leg("G", "C").turn(a).leg("I").path();
    }
    if (c == u"408") {
        // The bends are the triangle's own, worked out from its sides without
        // rounding, so the drawing closes; the row's angles are what is written.
        const double a = v.value("C"), b = v.value("E"), cc = v.value("G");
        const auto exterior = [](double x, double y, double opposite, double stored) {
            // Law of cosines. For sides 3 and 4 with 5 opposite, the cosine is (9+16-25)/24 = 0,
            // so the exterior angle is 180-90 = 90. A side that is not positive forces the cosine
            // to 2, so the stored angle is used instead. Sides that cannot form a triangle do the
            // same.
            const double cosine = x > 0 && y > 0 ? (x * x + y * y - opposite * opposite) / (2 * x * y) : 2;
            return cosine >= -1 && cosine <= 1 ? 180 - qRadiansToDegrees(std::acos(cosine)) : stored;
        };
        const double first = exterior(a, cc, b, v.value("B")), second = exterior(a, b, cc, v.value("D")),
                     third = exterior(b, cc, a, v.value("F"));
        // Bends 1 and 2 are appended without labels and labelled afterwards by labelBends from
        // ShapeGeometry::wholeDegrees of the same angles. The first and last bends stay
        // unlabelled.
        return Chain(v, -first)
            .hook("A")
            .turn(first)
            .leg("C")
            .turnLabelled(second, false)
            .leg("E")
            .turnLabelled(third, false)
            .leg("G")
            .turn(first)
            .hook("I", "A")
            .closed()
            .labelBends({1, 2}, {ShapeGeometry::wholeDegrees(second), ShapeGeometry::wholeDegrees(third)})
            .path();
    }
    if (c == u"501" || c == u"502") {
        const double hook = c == u"501" ? 135 : 90;
        return Chain(v, c == u"501" ? 135 : 90)
            .hook("A")
            .turn(-hook)
            .leg("C")
            .turn(-90)
            .leg("E")
            .turn(-90)
            .leg("G", "C")
            .turn(-90)
            .leg("I", "E")
            .turn(-hook)
            .hook("K", "A")
            .closed()
            .path();
    }
    if (c == u"503") {
        const ShapeGeometry::TrapezoidAngles t = ShapeGeometry::trapezoid503(v.value("C"), v.value("E"), v.value("G"));
        // Each angle that trapezoid503 leaves empty falls back to the row's own D, F or H.
        const double d = t.line4.value_or(v.value("D")), f = t.line6.value_or(v.value("F")), h = t.line8.value_or(v.value("H"));
        return Chain(v, 225)
            .hook("A")
            .turn(135)
            .leg("C")
            .turnBy(d)
            .leg("E")
            .turnBy(f)
            .leg("G")
            .turnBy(h)
            .leg("I", "E")
            .turn(135)
            .hook("K", "A")
            .closed()
            .path();
    }
    if (c == u"504") {
        const ShapeGeometry::TrapezoidAngles t = ShapeGeometry::trapezoid504(v.value("C"), v.value("G"));
        const double f = t.line6.value_or(v.value("F")), h = t.line8.value_or(v.value("H"));
        // Unlike the other chains, 504 draws B as a leg length.
        return Chain(v, 45)
            .hook("A")
            .turn(135)
            .leg("B")
            .turn(90)
            .leg("C")
            .turn(90)
            .leg("E")
            .turnBy(f)
            .leg("G")
            .turnBy(h)
            .hook("I", "A")
            .closed()
            .path();
    }
    if (c == u"505")
        return Chain(v, 135).hook("A").turn(-135).leg("C").turn(-90).hook("E").path();
    if (c == u"506")
        return Chain(v, 135).hook("A").turn(135).leg("C").turn(90).leg("E").turn(90).leg("G", "C").turn(135).hook("I", "A").path();
    if (c == u"801") {
        // An arc is described by its four measures rather than built as a chain.
        ShapePath p;
        p.kind = ShapePath::Kind::Arc;
        p.radius = v.value("A");
        p.chord = v.value("B");
        p.rise = v.value("C");
        p.arcLength = v.value("D");
        p.radiusLabel = QStringLiteral("R ") + dimensionLabel(p.radius);
        p.chordLabel = dimensionLabel(p.chord);
        p.riseLabel = dimensionLabel(p.rise);
        p.lengthLabel = dimensionLabel(p.arcLength);
        return p;
    }
    if (c == u"802")
        return ring(v, "C", "D", 0, {});
    if (c == u"803")
        return ring(v, "E", "F", 180, "A");
    if (c == u"804")
        return ring(v, "E", "F", 135, "A");
    if (c == u"805") {
        ShapePath p;
        p.kind = ShapePath::Kind::Spiral;
        p.diameter = v.value("B");
        p.arcLength = v.value("A");
        p.diameterLabel = QChar(0x00D8) + QStringLiteral(" ") + dimensionLabel(p.diameter);
        p.lengthLabel = QStringLiteral("L ") + dimensionLabel(p.arcLength);
        return p;
    }
    // Any other code, 999 included, gives no shape.
    return std::nullopt;
}

} // namespace cv
