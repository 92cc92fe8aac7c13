/*
 * Picks page cuts for a laid-out QTextDocument. breaks walks the root frame's top-level paragraphs
 * and frames in order and collects the y positions where a page may begin, each with the band of
 * table column headers to repeat there, sorted by y; rowTop measures where a table row starts.
 * breakPages then steps down the document, ending each page at the farthest candidate that fits,
 * or else at the page's end.
 */
#include "forms/PageBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <limits>

namespace cv {

namespace {

struct Break {
    double y = 0;
    double repeatTop = 0, repeatBottom = 0; // headers to repeat when a page starts here
};

double rowTop(QAbstractTextDocumentLayout* layout, QTextTable* table, int row)
{
    // Starting at the largest double lets a row whose cells all begin in earlier rows (spanned
    // from above) be told apart, and such a row yields -1.
    double top = std::numeric_limits<double>::max();
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (!cell.isValid() || cell.row() != row)
            continue;
        top = std::min(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
    }
    if (top == std::numeric_limits<double>::max())
        return -1;
    const QTextTableFormat format = table->format();
    // Cut above the row's padding and border, not through them.
    return top - format.cellPadding() - format.border() - format.cellSpacing() / 2;
}

QList<Break> breaks(QTextDocument& doc)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    QList<Break> out;
    bool afterHeading = false;
    for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            const double top = layout->frameBoundingRect(frame).top();
            // A block or frame that follows a heading adds no break, so only a hard cut can
            // separate a heading from what follows it.
            if (!afterHeading)
                out.append(Break{top});
            afterHeading = false;
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table)
                continue;
            const int headers = table->format().headerRowCount();
            const double bodyTop = headers > 0 ? rowTop(layout, table, headers) : top;
            // The first row stays with the column headers.
            for (int row = headers > 0 ? headers + 1 : 1; row < table->rows(); ++row) {
                const double y = rowTop(layout, table, row);
                // Drops rows rowTop could not measure (-1) and any row at the table's top, which
                // already has its frame's break.
                if (y > top)
                    out.append(Break{y, headers > 0 ? top : 0, headers > 0 ? bodyTop : 0});
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!afterHeading)
            out.append(Break{layout->blockBoundingRect(block).top()});
        afterHeading = block.blockFormat().headingLevel() > 0;
    }
    std::sort(out.begin(), out.end(), [](const Break& a, const Break& b) { return a.y < b.y; });
    return out;
}

} // namespace

QList<PageSlice> breakPages(QTextDocument& doc, double pageHeight)
{
    const double end = doc.size().height();
    const QList<Break> candidates = breaks(doc);
    QList<PageSlice> pages;
    Break start;
    while (true) {
        const double repeat = start.repeatBottom - start.repeatTop;
        // Body space per page never drops below a quarter page, however tall the repeated headers
        // are.
        const double room = std::max(pageHeight - repeat, pageHeight / 4);
        if (end - start.y <= room) {
            pages.append({start.y, end, start.repeatTop, start.repeatBottom});
            break;
        }
        const double limit = start.y + room;
        Break next{limit};
        // Candidates are sorted, so this keeps the farthest one in range, and +1 rules out a cut
        // at the start itself, so every page advances. Example: page 1000, start 0 and candidates
        // 300, 950, 1200 give a page from 0 to 950; with none in range the page is cut at 1000 and
        // repeats no headers.
        for (const Break& b : candidates)
            if (b.y > start.y + 1 && b.y <= limit)
                next = b;
        pages.append({start.y, next.y, start.repeatTop, start.repeatBottom});
        start = next;
    }
    return pages;
}

} // namespace cv
