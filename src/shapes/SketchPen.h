#pragma once
// The drawing primitives of the shape sketch. Each starts at the pen, adds its
// line or arc to a SketchDrawing and leaves the pen at its defined point. The
// numbers (hook radius 10, centre offsets 12, pen steps 24, 7.3, 6, 20, the
// arc angles, the a/10 shortening of the angled diagonals) are those the
// sketch has always used; shapes drawn before must look the same.
#include "shapes/SketchDrawing.h"

namespace cv {

class SketchPen {
public:
    SketchPen(QPointF start, SketchDrawing& drawing);

    QPointF position() const { return m_pen; }

    void LineaHorizontal(double length);
    void LineaHorizontalA(double length);
    void LineaVertical(double length);
    void LineaVerticalA(double length);
    void LineaDiagonalD(double length, double angle);
    void LineaDiagonalI(double length, double angle);
    void LineaDiagonalAD(double length);
    void LineaDiagonalAI(double length);

    void Gancho180D();
    void Gancho180DA();
    void Gancho180I();
    void Gancho180IA();
    void Gancho180VAD();
    void Gancho180VABD();
    void Gancho180VAI();
    void Gancho180VABI();

    static constexpr double HookRadius = 10.0;

private:
    void line(QPointF from, QPointF to, QPointF penAfter);
    void arc(QPointF centre, double startAngle, double endAngle, QPointF penAfter);
    // The straight right and down lines also report their end point for the grid.
    void recordEndPoint(QPointF point);

    QPointF m_pen;
    SketchDrawing& m_drawing;
};

} // namespace cv
