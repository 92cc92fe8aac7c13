#pragma once
// What one redraw of the shape sketch produces, as plain data: the canvas
// size, the dotted centre lines of the background, the chain's lines and arcs,
// the end point for column 4 of the segment grid and the total-length label.
//
// The chain is in the canvas' user units: the canvas is 1250 by 1250 units
// whatever its size in pixels, one unit being one centimetre of bar, with the
// y axis growing downwards. The centre lines are in canvas pixels.
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

namespace cv {

// An arc of a circle. The radius is in horizontal user units and the arc is
// round on screen (its radius in pixels is the same both ways). Angles are in
// radians from the positive x axis, counter-clockwise as seen on screen; the
// arc runs from `startAngle` through `spanAngle` (always positive).
struct SketchArc {
    QPointF centre;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    double spanAngle = 0;
};

struct SketchDrawing {
    static constexpr double UserUnits = 1250.0;  // user units across and down the canvas

    QSizeF canvasTwips;   // canvas size in twips (may be fractional after zooming)
    QSize canvasPixels;   // the same in whole pixels (15 twips a pixel)

    QList<QLineF> centreLines;  // background, pixels, dotted
    QList<QLineF> lines;        // chain, user units
    QList<SketchArc> arcs;      // chain, user units

    QPointF start;  // pen position after scale and start
    QPointF pen;    // pen position after the last leg

    // End point of the last `LineaHorizontal` / `LineaVertical` drawn, and the
    // text for column 4 of the grid's active row ("x-y", whole numbers). Empty
    // when no such line was drawn: column 4 is then left as it is.
    std::optional<QPointF> endPoint;
    QString endPointText;

    double totalLength = 0;  // sum of the "cm" rows
    QString totalText;       // the text of `LTotal`
    bool tooLong = false;    // the total is above 1200 cm: warn the user

    // User units to canvas pixels.
    QPointF toPixels(QPointF user) const
    {
        return {user.x() * canvasPixels.width() / UserUnits, user.y() * canvasPixels.height() / UserUnits};
    }
    // A horizontal length in user units to pixels (radii of arcs).
    double toPixels(double userLength) const { return userLength * canvasPixels.width() / UserUnits; }
};

} // namespace cv
