#pragma once
// The geometry that completes triangles, trapezoids and arcs from the
// dimensions the user types. Angles are whole degrees, halves to even.
// An impossible input gives no value (the line keeps its previous value).
#include <optional>

namespace cv::ShapeGeometry {

// Triangle "408": sides a, b, c → bend angles of lines 2, 4, 6.
struct TriangleAngles {
    std::optional<double> line2, line4, line6;
};
TriangleAngles triangle(double a, double b, double c);

// Trapezoid "504": a and c → lines 6 (180 − t) and 8 (t), t = arcsin(a / c).
struct TrapezoidAngles {
    std::optional<double> line4, line6, line8;
};
TrapezoidAngles trapezoid504(double a, double c);
// Trapezoid "503": a, b, c → line 4 = 180 − f, lines 6 and 8 = f, f = arccos((a − c) / 2b).
TrapezoidAngles trapezoid503(double a, double b, double c);

// Arc "801": radius and arc length → chord (line 2) and rise (line 3).
struct Arc {
    std::optional<double> chord, rise;
};
Arc arc(double radius, double length);

double wholeDegrees(double degrees);

} // namespace cv::ShapeGeometry
