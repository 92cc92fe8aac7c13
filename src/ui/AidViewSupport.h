#pragma once
// Small pieces the engineering aid views share: their fixed size and place,
// and entry boxes that select their text when entered.
#include "aids/AidGeometry.h"

class QWidget;

namespace cv {

// Fixes the view's size from the window's design and records how far above
// the main window's centre the host should place it.
void applyAidGeometry(QWidget* view, const AidGeometry& geometry);
// The property the host reads for that lift, in pixels.
inline constexpr const char* AboveCentreProperty = "cvAboveCentre";
// Designer files cannot name a widget after an element of a control array
// ("Label1(21)"): the form compiler turns it into "Label1_21_". This gives
// such widgets their control names back.
void restoreControlArrayNames(QWidget* root);
// Every line edit under `root` selects its whole text when it gets the focus.
void selectTextOnEntry(QWidget* root);

} // namespace cv
