#include "ui/SketchCanvas.h"

#include "shapes/Figuras.h"
#include "shapes/SketchRenderer.h"

#include <QPainter>

namespace cv {

SketchCanvas::SketchCanvas(Figuras& figuras, QWidget* parent) : QWidget(parent), m_figuras(figuras)
{
    setObjectName(QStringLiteral("FiguraP"));
    // The viewport's size never changes: zooming grows the canvas under it.
    setFixedSize(ShapeSketch::viewportPixels());
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&figuras, &Figuras::drawingChanged, this, qOverload<>(&QWidget::update));
}

QSize SketchCanvas::sizeHint() const
{
    return ShapeSketch::viewportPixels();
}

void SketchCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The canvas' stored picture, when it has one, lies under the sketch.
    const QString picture = m_figuras.control(QStringLiteral("FiguraP")).text();
    const QImage background = picture.isEmpty() ? QImage() : QImage(picture);
    SketchRenderer::paintViewport(painter, m_figuras.drawing(), m_figuras.sketch().scrollPixels(),
                                  ShapeSketch::viewportPixels(), background);
}

} // namespace cv
