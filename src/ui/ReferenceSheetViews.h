#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// Views of the reference sheets and the circular stirrup question. The
// sheets build their tabs and tables from the same fixed content their
// models show, and bind the models' buttons by name.
QWidget* createGanchoSView(FormModel& model, QWidget* parent = nullptr);
QWidget* createConcretoVView(FormModel& model, QWidget* parent = nullptr);
QWidget* createCirculosSgView(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
