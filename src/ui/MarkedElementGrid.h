#pragma once
// The element grid of the dialogs that take some elements of a list
// (columns: element, number, a mark): bound to its sheet, the mark typed
// (a key or F2) or set by a click, Space on a mark cell marking or unmarking
// its element as a click does, Enter moving down a row.
#include <functional>

class QTableView;

namespace cv {

class Sheet;

void bindMarkedElementGrid(Sheet& sheet, QTableView* table, int markColumn, std::function<void(int row)> toggle);

} // namespace cv
