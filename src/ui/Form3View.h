#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// The bar list editor's layout: header boxes, the bar grid shown through its
// Sheet, the saved elements, the help line and the buttons. A right click
// on a row header offers the main window's "Borrar Fila".
QWidget* createForm3View(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
