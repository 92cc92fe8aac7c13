#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// The development and lap length calculator's designed layout, bound to its model.
QWidget* createLongituddView(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
