#pragma once
// Paints a SketchDrawing with QPainter: the canvas' stored picture stretched
// over the whole canvas (white without one), the dotted centre lines and the
// chain in the sketch colour with a 3-pixel pen. Works on any paint device:
// an image in tests and for files, a widget in the editor window.
#include "shapes/SketchDrawing.h"

#include <QColor>
#include <QImage>
#include <QPoint>

class QPainter;

namespace cv::SketchRenderer {

inline QColor sketchColour() { return QColor(6, 143, 181); }
inline constexpr int ChainPenWidth = 3;
inline constexpr int CentreLinePenWidth = 1;

// Paints the canvas with its top left corner at the painter's origin.
void paintCanvas(QPainter& painter, const SketchDrawing& drawing, const QImage& background = {});

// Paints what the viewport shows: the canvas moved left and up by the scroll
// values (pixels), clipped to the viewport.
void paintViewport(QPainter& painter, const SketchDrawing& drawing, QPoint scrollPixels, QSize viewportPixels,
                   const QImage& background = {});

// The whole canvas as an image.
QImage renderCanvas(const SketchDrawing& drawing, const QImage& background = {});

// Writes the whole canvas as a PNG file; false when the file cannot be written.
bool savePng(const SketchDrawing& drawing, const QString& path, const QImage& background = {});

} // namespace cv::SketchRenderer
