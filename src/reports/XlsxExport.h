#pragma once
// A stored list as a spreadsheet (.xlsx): the sheet "Filas" with every row
// of the list (numbers as numbers, units in the headers, the header row
// frozen and filtered) and the sheet "Resumen" with pieces, length and weight
// by kind, diameter (in size order) and grade.
#include "barlist/ListKey.h"
#include "reports/BvbsExport.h"

namespace cv {

class Database;

// Writes `path` (beside it first, renamed into place when complete) and
// returns the number of rows written. Throws OutputError or DbError.
int writeXlsxFile(const Database& db, const ListKey& list, const QString& path);

} // namespace cv
