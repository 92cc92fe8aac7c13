#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// The order form's layout: the list chosen by client, site, sector and list
// name, the order data (purchase order number, order date, delivery window
// with calendar pickers, observations) and the buttons.
QWidget* createPedidosCView(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
