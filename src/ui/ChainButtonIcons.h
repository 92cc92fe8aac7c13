#pragma once
// Pictures for the shape editor's chain buttons: each shows, small, the
// stroke the button adds to the sketch, drawn by the sketch itself from the
// grid rows the button would write.
#include "shapes/ChainButtons.h"

#include <QIcon>

namespace cv {

QIcon chainButtonIcon(const ChainButton& button, int size = 24);

} // namespace cv
