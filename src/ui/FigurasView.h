#pragma once
#include <QWidget>

namespace cv {

class FormModel;

// The shape editor's designed layout, bound to its model: the client and
// shape choice, the chain buttons as pictures, the segment grid `FGrafica`,
// the sketch canvas with its scroll bars and zoom, and the window's commands.
QWidget* createFigurasView(FormModel& model, QWidget* parent = nullptr);

} // namespace cv
