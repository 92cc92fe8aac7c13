#pragma once
// Helpers of the grid tests: readable QStrings in failure messages, and a bar
// grid laid out like the editor's: 63 columns, length in D, pieces in F,
// element quantity times pieces in G, unit weight in J, line weight in K and
// the element weight Sum(K1:K1000) in L2.
#include "grid/Sheet.h"

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace cv::test {

inline void fillBarGrid(Sheet& sheet, int rows, const QString& elementQuantity = QStringLiteral("2"))
{
    sheet.setColumnCount(63);
    sheet.setRowCount(rows);
    sheet.setColumnFormula(7, elementQuantity + QStringLiteral("*F#"));
    sheet.setColumnFormula(10, QStringLiteral("(D#/100)*0.994"));
    sheet.setColumnFormula(11, QStringLiteral("J#*G#"));
    for (int r = 1; r <= rows; ++r) {
        sheet.setText(4, r, QString::number(100 + r));
        sheet.setText(6, r, QString::number(1 + r % 7));
    }
    sheet.setFormula(12, 2, QStringLiteral("Sum(K1:K1000)"));
}

// The element weight worked out without the sheet.
inline double expectedElementWeight(const Sheet& sheet, double elementQuantity = 2)
{
    double total = 0;
    for (int r = 1; r <= sheet.rowCount(); ++r)
        total += sheet.number(4, r) / 100 * 0.994 * elementQuantity * sheet.number(6, r);
    return total;
}

} // namespace cv::test
