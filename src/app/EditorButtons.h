#pragma once
// The editor's buttons whose work lives in other parts of the program: list
// and element copies, the export for production, the reports window.
#include "barlist/EditorForms.h"

namespace cv {

EditorActions editorButtons();

} // namespace cv
