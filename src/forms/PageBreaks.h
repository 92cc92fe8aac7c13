#pragma once
// Where the pages of a laid-out document end. A page may end before a
// paragraph or a table, or between two rows of a table; never inside a row,
// never right after a heading (it stays with what it heads), never between
// a table's column headers and its first row. A page that starts inside a
// table repeats the table's column headers (<thead>) above its rows. Only
// something taller than a whole page is cut where the page ends.
#include <QList>

class QTextDocument;

namespace cv {

struct PageSlice {
    double top = 0, bottom = 0;             // the part of the document on the page
    double repeatTop = 0, repeatBottom = 0; // the column headers shown above it (empty when equal)
};

// `doc` laid out at its page width without pages of its own (setTextWidth).
QList<PageSlice> breakPages(QTextDocument& doc, double pageHeight);

} // namespace cv
