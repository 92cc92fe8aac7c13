#pragma once
// Saving and loading the element open in the editor: the bar grid's complete
// rows replace the element's stored bar rows (one transaction, so a failure
// leaves the element as it was), and a stored element fills the grid again.
#include <QString>

namespace cv {

class Form3;

// Saves the element shown; messages for missing keys or a zero length.
// Returns true when the rows were written.
bool GrabaLista(Form3& editor);
// Loads the element of the header into the grid of `kind` ("FI", "PS", "MA").
void TraerLista(Form3& editor, const QString& kind);

} // namespace cv
