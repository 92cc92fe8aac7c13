/*
 * Builds the order form from its designed layout at a fixed size and binds it to its model.
 */
#include "ui/PedidosCView.h"

#include "ui/FormBinder.h"
#include "ui_PedidosCView.h"

namespace cv {

QWidget* createPedidosCView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::PedidosCView ui;
    ui.setupUi(view);
    // 6750 by 7635 twips, a fixed border.
    view->setFixedSize(450, 509);
    new FormBinder(model, view);
    return view;
}

} // namespace cv
