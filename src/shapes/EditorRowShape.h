#pragma once
// The shape of a bar row of the open editor, as the editor holds it at the
// moment: the row's shape code and dimension letters, with the values of the
// dimension grid while that grid belongs to the row (values still being
// typed) and the row's own values otherwise. A dimension without a value yet
// is written with its letter, as on the catalogue's picture.
#include "shapes/ShapePath.h"

#include <optional>

namespace cv {

class BarListSession;

// Empty when the renderer cannot draw the row (no shape, an unknown code, a
// drawn shape the client no longer has): the window keeps its picture then.
std::optional<ShapePath> editorRowShape(const BarListSession& editor, int row);

} // namespace cv
