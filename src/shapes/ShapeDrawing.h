#pragma once
// Paints a bar's shape with its own dimension values written on the legs and
// its angles at the bends, fitted into a box. One painter for every place a
// shape is shown: the printed reports (vector, at the printer's resolution)
// and the desktop windows.
#include "shapes/ShapePath.h"

#include <QFont>
#include <QRectF>

class QPainter;

namespace cv::ShapeDrawing {

// `labels` sets the size of the written values; the line follows the box.
void paint(QPainter& painter, const QRectF& box, const ShapePath& shape, const QFont& labels);

// The corners of the chain as drawn (y up, before fitting), for tests and
// for anyone who wants the shape's outline.
QList<QPointF> chainPoints(const ShapePath& shape);

} // namespace cv::ShapeDrawing
