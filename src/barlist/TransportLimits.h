#pragma once
// `PTransporte`: the transport and fabrication limits of one bar row, run
// once the row's dimensions are complete. No widgets and no database: the
// editor gathers the row into a TransportRow, TransportLimits talks to the
// user through the Dialogs it is given and hands back a TransportOutcome that
// the editor writes into the row.
//
// Input (TransportRow):
//   barSize      bar size code of the row (bar grid column 3): "4", "10",
//                "5.5mm". One or two characters is a numbered bar, three or
//                more a wire size; blanks around it are ignored.
//   shape        shape code (column 9): "000" straight, "101", "801", ...
//   lines        every line of the dimension grid, hidden ones included:
//                displayed letter, kind ("L", "G", "D") and value in cm. Only
//                kind "L" lines count: the developed length is their sum and
//                the legs A, B, C, D, E, G, I are their values (a letter
//                without an "L" line is 0; with two, the later line counts).
//   source       "Lista" when the row came from a typed bar mark, "Medidas"
//                when it was finished in the dimension grid.
//   fabrication  column 62 (`Fabricacion`) as the row holds it now; the
//                limits may set it to "2" but never clear it.
//
// Output (TransportOutcome):
//   fabrication  new column 62: "2" or as it was.
//   transport    new column 63 (`Transporte`): "3", "33" or "" (the column is
//                rebuilt from scratch on every run).
//   emptyRow     the user refused a straight bar over 12 m: the editor empties
//                every cell of the row, re-applies the quantity formula of
//                column 7 and the element weight (with "Sum(K1:K1000)" back in
//                column 12, row 2) and refreshes its layout. The flags are ""
//                then and nothing else was checked.
//   focus        BarGrid when the bar list grid must take the focus (source
//                "Lista"), Unchanged otherwise.
//
// Order of the rules: the length rules (a) numbered bar over 12 m bent,
// (b) numbered straight bar over 12 m, (c) wire size over 6 m, the first that
// holds applies; then, except for the straight bar, the shape rules: the
// leg-pair table for "101", "204" and "303" (with its message), or the
// envelope table for the other shapes (silent). Every message box has an OK
// button and no icon, except rule (b), which asks Yes/No with the question
// icon; the flag is written whatever the user presses on an OK box.
#include "forms/Dialogs.h"

#include <QString>
#include <vector>

namespace cv {

struct TransportLine {
    QString letter;    // displayed letter (dimension grid column 1)
    QString kind;      // "L" length, "G" angle, "D" diameter
    double value = 0;  // centimetres
};

struct TransportRow {
    QString barSize;
    QString shape;
    std::vector<TransportLine> lines;
    QString source;
    QString fabrication;
};

struct TransportOutcome {
    enum class Focus { Unchanged, BarGrid };
    QString fabrication;
    QString transport;
    bool emptyRow = false;
    Focus focus = Focus::Unchanged;
};

class TransportLimits {
public:
    static TransportOutcome PTransporte(const TransportRow& row, Dialogs& dialogs);
};

} // namespace cv
