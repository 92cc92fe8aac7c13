#pragma once
// A plain view for a form model that has no designed layout of its own:
// one row per visible control, in the model's order.
#include <QWidget>

namespace cv {

class FormModel;

QWidget* createGenericFormView(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
