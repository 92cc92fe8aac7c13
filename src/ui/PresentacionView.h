#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// The entry window's designed layout, bound to its model.
QWidget* createPresentacionView(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
