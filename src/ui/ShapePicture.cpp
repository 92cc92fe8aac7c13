/*
 * Draws a bar row's shape with its measures over a white fill inside the label's frame, or leaves
 * painting to QLabel when no shape is set.
 */
#include "ui/ShapePicture.h"

#include "shapes/ShapeDrawing.h"

#include <QPainter>

namespace cv {

ShapePicture::ShapePicture(QWidget* parent) : QLabel(parent) {}

void ShapePicture::setShape(const std::optional<ShapePath>& shape)
{
    m_shape = shape;
    setToolTip(shape ? QStringLiteral("Figura de la fila con sus medidas (cm)") : QString());
    update();
}

void ShapePicture::paintEvent(QPaintEvent* event)
{
    if (!m_shape) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRectF area = contentsRect();
    painter.fillRect(area, Qt::white);
    QFont labels = font();
    // Measure labels are a point below the widget font, never under 7: 9 points gives 8, 7.5 gives
    // 7.
    labels.setPointSizeF(std::max(7.0, labels.pointSizeF() - 1));
    ShapeDrawing::paint(painter, area.adjusted(2, 2, -2, -2), *m_shape, labels);
    // The frame's box line around it.
    drawFrame(&painter);
}

} // namespace cv
