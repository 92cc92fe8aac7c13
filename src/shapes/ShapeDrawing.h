#pragma once
// Paints a bar's shape with its own dimension values written on the legs and
// its angles at the bends, fitted into a box. One painter for every place a
// shape is shown: the printed reports (vector, at the printer's resolution)
// and the desktop windows.
#include "shapes/ShapePath.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace cv::ShapeDrawing {

// What a drawing is made of, worked out before anything is painted, so the
// places of the written values can be checked (inside the box, none over
// another).
struct Label {
    QString text;
    QRectF rect; // where the text is written, on a white ground
};
struct Layout {
    QPainterPath bar;    // the bar itself, with the pen
    QPainterPath guides; // centre and chord lines, thin and dashed
    QList<Label> labels;
    double penWidth = 1;
};

// The drawing of `shape` in `box`, with text measured on the painter's device.
Layout layout(const QPainter& painter, const QRectF& box, const ShapePath& shape, const QFont& labels);

// `labels` sets the size of the written values; the line follows the box.
void paint(QPainter& painter, const QRectF& box, const ShapePath& shape, const QFont& labels);

// The corners of the chain as drawn (y up, before fitting), for tests and
// for anyone who wants the shape's outline.
QList<QPointF> chainPoints(const ShapePath& shape);

} // namespace cv::ShapeDrawing
