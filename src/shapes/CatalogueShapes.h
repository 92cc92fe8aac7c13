#pragma once
// The shapes of the company's catalogue as chains of legs and bends, built
// from a row's own dimension values (by letter, as the catalogue names them
// in shapes.md). The orientation follows the catalogue's pictures, so the
// drawing a user sees on paper looks like the picture picked in the editor.
#include "shapes/ShapePath.h"

#include <QHash>
#include <optional>

namespace cv {

using DimensionValues = QHash<QString, double>; // letter -> value (cm or degrees)

// Empty for a code the catalogue's geometry does not know (a shape added to
// the catalogue later, or "999", which the client draws).
std::optional<ShapePath> catalogueShapePath(const QString& code, const DimensionValues& values);

// Shapes bent as stirrups (their mandrel is the smaller one of stirrups and ties).
bool bentAsStirrup(const QString& code);

} // namespace cv
