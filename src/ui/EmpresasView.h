#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// The client form's designed layout, bound to its model; the contact grid
// Contacto3 is a table bound to the model's contact texts.
QWidget* createEmpresasView(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
