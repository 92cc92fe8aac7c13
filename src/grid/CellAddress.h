#pragma once
// Cell addresses and rectangular blocks of a Sheet. Columns and rows are
// counted from 1, and an address is written column first, as in "cell (12, 2)"
// = column 12 (L), row 2.
#include <QString>
#include <QtGlobal>
#include <algorithm>

namespace cv {

struct CellAddress {
    int column = 0;
    int row = 0;

    bool isValid() const { return column > 0 && row > 0; }
    friend bool operator==(const CellAddress&, const CellAddress&) = default;
};

// A rectangle of cells, corners included. Constructed in any corner order;
// normalized() puts the first corner top-left.
struct Block {
    int column1 = 0;
    int row1 = 0;
    int column2 = 0;
    int row2 = 0;

    static Block cell(int column, int row) { return {column, row, column, row}; }

    Block normalized() const
    {
        return {std::min(column1, column2), std::min(row1, row2), std::max(column1, column2),
                std::max(row1, row2)};
    }
    bool contains(int column, int row) const
    {
        const Block b = normalized();
        return column >= b.column1 && column <= b.column2 && row >= b.row1 && row <= b.row2;
    }
    int columnCount() const { return normalized().column2 - normalized().column1 + 1; }
    int rowCount() const { return normalized().row2 - normalized().row1 + 1; }
    bool isValid() const { return column1 > 0 && row1 > 0 && column2 > 0 && row2 > 0; }
    friend bool operator==(const Block&, const Block&) = default;
};

// Column letters: 1 "A", 26 "Z", 27 "AA", 63 "BK". Empty for 0 or less.
QString columnLetters(int column);
// The column of letters in any case ("k" 11, "BK" 63); 0 when not letters.
int columnFromLetters(QStringView letters);

} // namespace cv
