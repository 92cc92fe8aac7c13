#include "ui/LimpiarFView.h"

#include "aids/AidGeometry.h"
#include "ui/FormBinder.h"
#include "ui_LimpiarFView.h"

namespace cv {

QWidget* createLimpiarFView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::LimpiarFView ui;
    ui.setupUi(view);
    // A small dialog of fixed size: 3495 by 2265 twips as designed.
    constexpr AidGeometry designed{3495, 2265, 0};
    view->setFixedSize(designed.widthPixels(), designed.heightPixels());
    new FormBinder(model, view);
    return view;
}

} // namespace cv
