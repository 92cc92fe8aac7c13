#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// The spiral calculator's designed layout, bound to its model.
QWidget* createEspiralesView(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
