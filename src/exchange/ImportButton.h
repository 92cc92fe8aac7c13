#pragma once
// The bar list editor's "Importar" button (`FImportar` on `Form3`):
//   "Desea Importar un archivo de Korvel Ulmec"
//     Sí: the header boxes are emptied and an input box asks for the kind:
//         1 one exchange file, 2 every file of a folder, 3 another
//         installation's database (Imports); for 2, 3 and any other answer
//         the client box is filled again from the database.
//     No: the flat-file import into the list open in the editor.
// Works on the editor's named controls only, so it needs no widget and no
// editor class: the editor calls it with itself.
#include "barlist/ListKey.h"
#include "exchange/FlatFile.h"

#include <functional>

namespace cv {

class Database;
class FormModel;

// Replays the bars of a read flat file through the editor (element after
// element saved with the editor's save, the last one left in the grid).
// Not connected yet: the editor passes none, and the flat-file branch stops
// after the header and the element stubs, telling how many bars it read.
using FlatBarReplay = std::function<void(FormModel& editor, const ListKey& key, const FlatFileContents& contents)>;

void FImportar(FormModel& editor, const FlatBarReplay& replay = {});

// The flat-file branch alone (No to the first question).
void importFlatFile(FormModel& editor, const FlatBarReplay& replay = {});

// Writes the list header (when missing) and one stub row per item of the
// file, in one transaction; a stub that exists already is left as it is.
// Returns the number of stubs written. Throws DbError.
int writeFlatStubs(const Database& db, const ListKey& key, const FlatFileContents& contents);

// The message at the end of a flat-file import: bars read, lines skipped
// and the first few reasons.
QString flatImportSummary(const QString& fileName, const FlatFileContents& contents);

} // namespace cv
