/*
 * Paints the hook at the widget's current size: every length is a fraction of its width or height,
 * so the drawing scales with the widget. The bar, the bend and the tail are stroked as one path,
 * then the pin is drawn as a dashed circle with its diameter. After that, each word found in the
 * annotation list is written at a fixed offset from the part it names.
 */
#include "ui/HookSketch.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace cv {

HookSketch::HookSketch(int angle, QStringList annotations, QWidget* parent)
    : QWidget(parent), m_angle(angle), m_annotations(std::move(annotations))
{
    setMinimumSize(170, 140);
}

void HookSketch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width(), h = height();
    // At the preferred 200 by 170 the radius is 27.2 and the bar lies 47.6 down; the bend starts
    // at x 104, and the pin's centre sits one radius below that point.
    const qreal radius = qMin(w, h) * 0.16;
    const qreal barY = h * 0.28;
    const QPointF start(w * 0.06, barY);
    const QPointF bendStart(w * 0.52, barY);
    const QPointF centre(bendStart.x(), barY + radius);

    // Bar, bend and tail as one path; the tail leaves the pin along the
    // tangent at the end of the bend.
    const qreal endTheta = qDegreesToRadians(90.0 - m_angle);
    const QPointF bendEnd(centre.x() + radius * qCos(endTheta), centre.y() - radius * qSin(endTheta));
    const QPointF tangent(qSin(endTheta), qCos(endTheta));
    // A 90° tail hangs down for 45% of the height; the tails of the other bends are 1.8 radii
    // long.
    const qreal tail = m_angle == 90 ? h * 0.45 : radius * 1.8;
    const QPointF tailEnd = bendEnd + tangent * tail;
    QPainterPath bar(start);
    bar.lineTo(bendStart);
    // The arc starts at 90°, the top of the pin where the bar ends, and a negative sweep runs
    // clockwise down the right side.
    bar.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 90, -m_angle);
    bar.lineTo(tailEnd);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 7, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(bar);

    // The pin and its diameter.
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The circle is 4 px inside the bend's centre line, so it falls within the inner edge of the 7
    // px bar.
    p.drawEllipse(centre, radius - 4, radius - 4);
    p.drawLine(centre - QPointF(radius - 4, 0), centre + QPointF(radius - 4, 0));

    p.setPen(Qt::black);
    // Each word must appear in the list exactly as it is written here, letter case included.
    const auto has = [this](const char* word) { return m_annotations.contains(QString::fromUtf8(word)); };
    const auto write = [&p](const QPointF& at, const QString& text) { p.drawText(at, text); };
    if (has("D"))
        write(centre + QPointF(-4, -4), QStringLiteral("D"));
    if (has("db"))
        write(start + QPointF(0, -8), QStringLiteral("db"));
    if (has("Longitud Plano")) {
        p.drawLine(QPointF(start.x(), barY - 22), QPointF(bendStart.x() + radius, barY - 22));
        write(QPointF(start.x() + 20, barY - 26), QStringLiteral("Longitud Plano"));
    }
    if (has("A")) {
        // A: the hook's reach beyond the start of the bend.
        const qreal x = qMax(bendStart.x() + radius, tailEnd.x()) + 10;
        const qreal bottom = qMax(centre.y() + radius, tailEnd.y());
        p.drawLine(QPointF(x, barY), QPointF(x, bottom));
        write(QPointF(x + 4, (barY + bottom) / 2), QStringLiteral("A"));
    }
    if (has("Gancho"))
        write(centre + QPointF(radius + 6, radius + 14), QStringLiteral("Gancho"));
    if (has("4db"))
        write(tailEnd + QPointF(-10, 18), QStringLiteral("4db"));
    if (has("65mm (min)"))
        write(tailEnd + QPointF(-10, 32), QStringLiteral("65mm (min)"));
}

} // namespace cv
