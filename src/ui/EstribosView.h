#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// The stirrup calculator's designed layout, bound to its model.
QWidget* createEstribosView(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
