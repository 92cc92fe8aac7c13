/*
 * Builds the entry window from its designed layout at a fixed size and binds it to its model.
 */
#include "ui/PresentacionView.h"

#include "forms/FormModel.h"
#include "ui/FormBinder.h"
#include "ui_PresentacionView.h"

namespace cv {

QWidget* createPresentacionView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::PresentacionView ui;
    ui.setupUi(view);
    view->setFixedSize(675, 486);
    new FormBinder(model, view);
    return view;
}

} // namespace cv
