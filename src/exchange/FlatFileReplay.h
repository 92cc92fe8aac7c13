#pragma once
// The bars of a read flat file replayed through a bar-list session, as the
// editor's "Importar" does with the open editor and `import-flat` with a
// session of its own. For each element of the file, in file order: the
// element in the grid is saved first (when its first row holds a mark and
// pieces) and the grid starts anew as after a save; the header takes the
// element's stub (element, number, quantity, plan; an element without a stub
// keeps the header, so its bars join the element before) and the rows start
// again at 1; each bar's mark is read into the next row as a typed mark is,
// and its pieces go into `Cantidad`. The last element stays in the grid,
// unsaved: the caller decides (the editor leaves it to the user).
#include "exchange/FlatFile.h"

namespace cv {

class BarListSession;

struct FlatReplayOutcome {
    int elementsSaved = 0;
    int barsWritten = 0;
    int barsRefused = 0; // marks the editor refused (its message said why)
};

FlatReplayOutcome replayFlatFileBars(BarListSession& session, const FlatFileContents& contents);

} // namespace cv
