/*
 * Builds the stirrup calculator's window from its designed form, puts a painted beam section into
 * the form's sketch holder, sizes the window to the aid's geometry and binds the named controls to
 * the model. The sketch only draws and holds no state.
 */
#include "ui/EstribosView.h"

#include "aids/Estribos.h"
#include "ui/AidViewSupport.h"
#include "ui/FormBinder.h"
#include "ui_EstribosView.h"

#include <QPainter>
#include <QVBoxLayout>

namespace cv {

namespace {
// The beam section with the stirrup inside it and the names of the inputs:
// b and h outside, the covers r1 (left), r2 (top), r3 (right), r4 (bottom).
class SectionSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 28-pixel left and 30-pixel bottom margins leave room for the h and b dimension
        // lines, which are drawn 14 pixels outside the beam with their letters beyond them.
        const QRectF beam = QRectF(rect()).adjusted(28, 14, -14, -30);
        const qreal cover = 16;
        // One 16-pixel cover on every side; the r1 to r4 labels sit at half of it, in the strip
        // between beam and stirrup.
        const QRectF stirrup = beam.adjusted(cover, cover, -cover, -cover);
        p.fillRect(beam, QColor(0xD8, 0xD8, 0xD8));
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(beam);
        p.setPen(QPen(QColor(0x80, 0, 0), 2.5));
        p.drawRoundedRect(stirrup, 4, 4);
        // The 135° hooks closing the stirrup at its upper left corner.
        const QPointF corner = stirrup.topLeft() + QPointF(5, 5);
        p.drawLine(corner, corner + QPointF(14, 14));
        p.drawLine(corner + QPointF(3, -2), corner + QPointF(17, 12));
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        // The four corner bars sit 7 pixels in from each stirrup corner, each 4 pixels in radius.
        for (const QPointF& bar : {stirrup.topLeft() + QPointF(7, 7), stirrup.topRight() + QPointF(-7, 7),
                                   stirrup.bottomLeft() + QPointF(7, -7), stirrup.bottomRight() + QPointF(-7, -7)})
            p.drawEllipse(bar, 4, 4);

        p.setPen(Qt::black);
        const QFontMetricsF fm(font());
        // Centres a label in a box 40 pixels wide and one line high around the given point.
        const auto text = [&](const QPointF& centre, const QString& s) {
            p.drawText(QRectF(centre.x() - 20, centre.y() - fm.height() / 2, 40, fm.height()), Qt::AlignCenter, s);
        };
        // Dimension lines for b (below) and h (left).
        p.drawLine(QPointF(beam.left(), beam.bottom() + 14), QPointF(beam.right(), beam.bottom() + 14));
        text(QPointF(beam.center().x(), beam.bottom() + 24), QStringLiteral("b"));
        p.drawLine(QPointF(beam.left() - 14, beam.top()), QPointF(beam.left() - 14, beam.bottom()));
        text(QPointF(beam.left() - 22, beam.center().y()), QStringLiteral("h"));
        text(QPointF(beam.left() + cover / 2 + 1, beam.center().y()), QStringLiteral("r1"));
        text(QPointF(beam.center().x(), beam.top() + cover / 2), QStringLiteral("r2"));
        text(QPointF(beam.right() - cover / 2 - 1, beam.center().y()), QStringLiteral("r3"));
        text(QPointF(beam.center().x(), beam.bottom() - cover / 2), QStringLiteral("r4"));
    }
};
} // namespace

QWidget* createEstribosView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::EstribosView ui;
    ui.setupUi(view);
    // A layout with no margins makes the sketch fill the placeholder and follow its size.
    auto* holder = new QVBoxLayout(ui.sketchHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    QFont small = view->font();
    // The labels use a font of 85% of the window's size (10 pt gives 8.5 pt), so they fit the
    // narrow cover strips.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    auto* sketch = new SectionSketch(ui.sketchHolder);
    sketch->setFont(small);
    holder->addWidget(sketch);
    applyAidGeometry(view, Estribos::Geometry);
    selectTextOnEntry(view);
    new FormBinder(model, view);
    return view;
}

} // namespace cv
