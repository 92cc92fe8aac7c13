#pragma once
// Company marks numbered while typing are provisional until the element is
// saved: another user typing on the same site may have saved a different bar
// under the same number meanwhile. At the save, with the site's marks held
// by this user until the commit, each waiting number that another element
// of the site already stores for a different bar moves to the next free
// number, in the register and in the rows about to be written; so no two
// bars of a site ever share a mark.
#include "barlist/ListKey.h"

namespace cv {

class BarGrid;
class Database;

// Runs inside the save's transaction, before the element's rows are written.
// Returns how many marks moved.
int claimCompanyMarks(const Database& db, BarGrid& bars, const ElementKey& key);

} // namespace cv
