#pragma once
// The shape editor's sketch canvas without its widgets: the canvas size with
// its zoom counter `VZoom` and scroll bars, and the redraw of the whole chain
// of legs and bends from the segment grid (background `Malla`, scale and start
// `Escala`, the legs by direction code, the total length for `LTotal`).
//
// A redraw reads the grid and returns a SketchDrawing; the caller paints it
// (SketchRenderer), writes its end point into column 4 of the grid's active
// row, shows its total in `LTotal` and warns when it is too long. Zooming and
// scrolling only change the canvas state: the caller redraws after them.
#include "shapes/SegmentRow.h"
#include "shapes/SketchDrawing.h"

#include <QPoint>

namespace cv {

class ShapeSketch {
public:
    // The viewport `Picture1` and the scroll bars' steps, in twips.
    static constexpr double ViewportWidthTwips = 5535;
    static constexpr double ViewportHeightTwips = 4785;
    static constexpr int SmallScrollStep = 100;
    static constexpr int LargeScrollStep = 300;
    static constexpr int TwipsPerPixel = 15;

    static constexpr double ZoomInFactor = 1.1;
    static constexpr double ZoomOutFactor = 0.9;
    static constexpr double LongestTotal = 1200;  // cm

    // Shown with the critical (error) icon after a redraw whose total is too
    // long; it does not block saving or transferring.
    static QString tooLongMessage() { return QStringLiteral("La longitud no puede ser mayor de 1200 centimetros"); }

    // The canvas starts at the size of its background picture; without one it
    // fills the viewport.
    explicit ShapeSketch(QSizeF canvasTwips = {ViewportWidthTwips, ViewportHeightTwips});

    // The whole chain, drawn afresh from the grid.
    SketchDrawing redraw(const QList<SegmentRow>& rows) const;

    // "Zoom +": always; "Zoom -": only while the counter is above 1. True when
    // the canvas changed (then redraw).
    bool zoomIn();
    bool zoomOut();
    // `ZoomPicture`: scale the canvas by the factor.
    void ZoomPicture(double factor);
    int zoomCounter() const { return m_zoomCounter; }  // `VZoom`

    // Scroll bar values in twips; the canvas sits at left = -horizontal,
    // top = -vertical in the viewport. Values are kept within 0..maximum.
    void setHorizontalScroll(int value);
    void setVerticalScroll(int value);
    int horizontalScroll() const { return m_horizontalScroll; }
    int verticalScroll() const { return m_verticalScroll; }
    int horizontalMaximum() const { return m_horizontalMaximum; }
    int verticalMaximum() const { return m_verticalMaximum; }

    QSizeF canvasTwips() const { return m_canvasTwips; }
    QSize canvasPixels() const;
    static QSize viewportPixels()
    {
        return {static_cast<int>(ViewportWidthTwips) / TwipsPerPixel, static_cast<int>(ViewportHeightTwips) / TwipsPerPixel};
    }
    // How far the canvas is moved left and up in the viewport, in pixels
    // (for SketchRenderer::paintViewport).
    QPoint scrollPixels() const { return {m_horizontalScroll / TwipsPerPixel, m_verticalScroll / TwipsPerPixel}; }

    // The steps of a redraw, open for the editor and for tests.
    // `Escala`: the pen's start in user units.
    static QPointF Escala(const QList<SegmentRow>& rows, QSizeF canvasTwips);
    // `Malla`: the dotted centre lines in pixels.
    static QList<QLineF> Malla(QSize canvasPixels);
    // The sum of the "cm" rows.
    static double totalLength(const QList<SegmentRow>& rows);
    static QString totalText(double total);

private:
    void updateScrollMaxima();

    QSizeF m_canvasTwips;
    int m_zoomCounter = 1;
    int m_horizontalScroll = 0;
    int m_verticalScroll = 0;
    int m_horizontalMaximum = 0;
    int m_verticalMaximum = 0;
};

} // namespace cv
