#pragma once
// The editor's "BVBS" and "Excel" buttons: the stored list of the editor's
// header written for the bending machine (.abs) or as a spreadsheet
// (.xlsx), to a file the user chooses. Talks to the user only through Dialogs.
#include "barlist/ListKey.h"

namespace cv {

struct AppContext;

enum class ListOutput { Bvbs, Xlsx };

// Returns true when the file was written.
bool exportListFile(AppContext& context, const ListKey& list, ListOutput output);

} // namespace cv
