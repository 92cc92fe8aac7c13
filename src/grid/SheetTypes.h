#pragma once
// Small value types of the Sheet interface.
#include "grid/CellAddress.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QVector>

namespace cv {

// Who changed a cell: the user typing (User) or pasting (Paste), the owning
// program through the Sheet's setters (Program), or a formula recomputing
// because a cell it reads changed (Recalc).
enum class ChangeSource { User, Paste, Program, Recalc };

// A shown value that changed, as the sheet reports it once an operation ends.
struct CellChange {
    int column;
    int row;
    ChangeSource source;
};

// How a cell is edited and drawn: a text box, a combo box with its column's
// items (typing is allowed too), or a picture.
enum class CellKind { Text, Combo, Picture };

// What a formula gives when a single cell it reads is empty: the empty cell
// counts as 0 (as in any spreadsheet), or the formula shows nothing at all,
// so a row's derived columns stay empty until its inputs are typed.
enum class EmptyInputs { AsZero, GiveEmpty };

// How the cursor came to the active cell: put there by the program, or
// moved by the user with a click on the cell, with Enter going on to the next
// cell to fill, or with the keys that travel through a grid (Tab, arrows,
// Home, End, page keys) on the way to another cell.
enum class CursorMove { Program, Click, Enter, Keys };

// A text for a cell of a row written at once (Sheet::setRowTexts).
struct CellText {
    int column;
    QString text;
};

// The outcome of pasting tab-separated text.
struct PasteReport {
    Block block;                  // the cells the pasted text covers inside the sheet
    int written = 0;              // cells that took their value
    QVector<CellAddress> skipped; // locked and picture cells, left as they were
    int outside = 0;              // values that fell beyond the last row or column
};

// How cell tips look; a view applies it to its tool tips.
struct TipStyle {
    QFont font;
    QColor foreground;
    QColor background;
    int delayMs = 500;
};

} // namespace cv

Q_DECLARE_METATYPE(cv::ChangeSource)
Q_DECLARE_METATYPE(cv::Block)
Q_DECLARE_METATYPE(cv::PasteReport)
