#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// The bar list editor's layout: header boxes; in the middle the bar grid, or
// the stock grid, or the mesh grid with its reference help, each shown
// through its Sheet; the dimension grid, the user's hook lengths and the
// saved elements beside it; the picture strip on the right; the help line
// and the buttons. A right click on a row header offers the main window's
// "Borrar Fila".
QWidget* createForm3View(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
