/*
 * Turns the sides the user types into bend angles, and an arc's radius and length into chord and
 * rise. Every result is optional and stays empty when the input is out of range, so the caller
 * writes only the lines that could be computed. The inverse-trigonometry helpers reject arguments
 * that are not finite or lie outside [-1, 1], convert to degrees and leave rounding to
 * wholeDegrees.
 */
#include "barlist/ShapeGeometry.h"

#include <cmath>

namespace cv::ShapeGeometry {

namespace {
// Degrees in one radian, 180 / π.
constexpr double DegreesPerRadian = 57.29577950560105;

std::optional<double> acosDegrees(double x)
{
    // Also rejects NaN, such as the one a 0 / 0 ratio gives.
    if (!std::isfinite(x) || x < -1 || x > 1)
        return std::nullopt;
    return std::acos(x) * DegreesPerRadian;
}

std::optional<double> asinDegrees(double x)
{
    if (!std::isfinite(x) || x < -1 || x > 1)
        return std::nullopt;
    return std::asin(x) * DegreesPerRadian;
}
} // namespace

double wholeDegrees(double degrees)
{
    return std::nearbyint(degrees);
}

TriangleAngles triangle(double a, double b, double c)
{
    TriangleAngles out;
    // Each line is computed in turn; the first one that cannot be stops the rest.
    const auto first = a > 0 && c > 0 ? acosDegrees((a * a + c * c - b * b) / (2 * a * c)) : std::nullopt;
    if (!first)
        return out;
    out.line2 = wholeDegrees(180 - *first);
    const auto second = a > 0 && b > 0 ? acosDegrees((a * a + b * b - c * c) / (2 * a * b)) : std::nullopt;
    if (!second)
        return out;
    out.line4 = wholeDegrees(180 - *second);
    const auto third = b > 0 && c > 0 ? acosDegrees((b * b + c * c - a * a) / (2 * b * c)) : std::nullopt;
    if (third)
        out.line6 = wholeDegrees(180 - *third);
    return out;
}

TrapezoidAngles trapezoid504(double a, double c)
{
    TrapezoidAngles out;
    const auto t = c > 0 ? asinDegrees(a / c) : std::nullopt;
    if (!t)
        return out;
    out.line6 = wholeDegrees(180 - *t);
    out.line8 = wholeDegrees(*t);
    return out;
}

TrapezoidAngles trapezoid503(double a, double b, double c)
{
    TrapezoidAngles out;
    const auto f = b > 0 ? acosDegrees((a - c) / (2 * b)) : std::nullopt;
    if (!f)
        return out;
    out.line4 = wholeDegrees(180 - *f);
    out.line6 = wholeDegrees(*f);
    out.line8 = wholeDegrees(*f);
    return out;
}

Arc arc(double radius, double length)
{
    Arc out;
    if (!(radius > 0) || !std::isfinite(length))
        return out;
    const double angle = length / radius;
    // Radius 100 and length 157.08 give an angle of about 1.5708 rad and a chord of about 141.42.
    const double chord = 2 * radius * std::sin(angle / 2);
    out.chord = chord;
    // In the same example: (40000 − 20000) / 4 = 5000, whose root is 70.71, so the rise is about
    // 29.29. A negative value leaves the rise empty while the chord stays set.
    const double inside = (4 * radius * radius - chord * chord) / 4;
    if (inside < 0)
        return out;
    out.rise = radius - std::sqrt(inside);
    return out;
}

} // namespace cv::ShapeGeometry
