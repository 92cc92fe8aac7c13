#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// The report dialog's layout: client, site, sector and list, the element
// grid `Elementos` in which the user marks the elements to print, the
// report options and the buttons.
QWidget* createFReportesView(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
