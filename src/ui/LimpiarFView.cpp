#include "ui/LimpiarFView.h"

#include "aids/AidGeometry.h"
#include "ui/FormBinder.h"
#include "ui_LimpiarFView.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace cv {

namespace {
// The captions are what a person reads and aims at: a click on one presses
// the button beside it.
class CaptionPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            if (auto* label = qobject_cast<QLabel*>(watched))
                if (auto* button = qobject_cast<QPushButton*>(label->buddy()); button && button->isEnabled()) {
                    button->click();
                    return true;
                }
        return false;
    }
};
} // namespace

QWidget* createLimpiarFView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::LimpiarFView ui;
    ui.setupUi(view);
    // A small dialog of fixed size: 3495 by 2265 twips as designed.
    constexpr AidGeometry designed{3495, 2265, 0};
    view->setFixedSize(designed.widthPixels(), designed.heightPixels());
    auto* pressing = new CaptionPressesButton(view);
    for (QLabel* caption : {ui.TextoNuevaCartilla, ui.TextoNuevoElemento, ui.TextoCancelar}) {
        caption->installEventFilter(pressing);
        caption->setCursor(Qt::PointingHandCursor);
    }
    new FormBinder(model, view);
    return view;
}

} // namespace cv
