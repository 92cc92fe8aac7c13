#pragma once
// Part 3.3, step 4: the bars of a read flat file replayed through the
// editor. For each element of the file (FlatElement, in file order): the
// element in the grid is saved first with the editor's save when its first
// row has a mark and pieces, and the grid reset as after a save; the element
// fields take the element's stub (`FElemento`, `FNumero`, `FCantidad`,
// `FPlano`; an element with no stub keeps the fields, so its bars join the
// element before) and the row counter goes back to 1; then each bar's mark
// (FlatBar::mark) is written into the mark cell of the next row and the
// editor's leave handling of the mark cell decodes and weighs it, and the
// pieces go into `Cantidad` (column 6, not the diameter column the Part
// names). The last element stays in the grid, unsaved.
//
// NOT CONNECTED YET: the editor is becoming a widget-free session object,
// and this replay is written against that. Until then the "Importar"
// button's flat-file branch (exchange/ImportButton.h) writes the header and
// the element stubs and reports what it read; to connect, the editor passes
// this function to FImportar as its FlatBarReplay.
#include "barlist/ListKey.h"
#include "exchange/FlatFile.h"

namespace cv {

class Form3;

void replayFlatFileBars(Form3& editor, const ListKey& key, const FlatFileContents& contents);

} // namespace cv
