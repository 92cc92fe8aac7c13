#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// The editor's "new" dialog: its three choices, each a button beside its caption.
QWidget* createLimpiarFView(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
