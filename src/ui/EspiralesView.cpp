#include "ui/EspiralesView.h"

#include "aids/Espirales.h"
#include "ui/AidViewSupport.h"
#include "ui/FormBinder.h"
#include "ui_EspiralesView.h"

namespace cv {

QWidget* createEspiralesView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::EspiralesView ui;
    ui.setupUi(view);
    selectTextOnEntry(view);
    new FormBinder(model, view);
    // The window opens at its designed size, but never smaller than its
    // captions need: a larger system font must not hide the buttons.
    const QSize designed(Espirales::Geometry.widthPixels(), Espirales::Geometry.heightPixels());
    view->setMinimumSize(designed.expandedTo(view->minimumSizeHint()));
    view->resize(view->minimumSize());
    return view;
}

} // namespace cv
