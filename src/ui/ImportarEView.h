#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// The element transfer's layout: the target list (disabled), the source
// client, site, sector and list, the element grid `Elementos` with its mark
// column, "Seleccionar Todos" and the buttons. 7410 by 6195 twips.
QWidget* createImportarEView(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
