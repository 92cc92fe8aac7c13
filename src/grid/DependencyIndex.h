#pragma once
// Who reads whom among the cells of a Sheet. Four indexes:
//  - per column, the formula columns that read it in their own row ("F#"),
//    with a bit per row for the rows whose formula does: a column formula
//    over thousands of rows costs a bit a row, not an entry a cell;
//  - cell -> formula cells that name it at a fixed row (A1, or an alias);
//  - per column, the ranges of Sum formulas over that column, so a changed
//    cell finds the Sums that cover it by looking only at its own column;
//  - named value (lower-cased word) -> formula cells that use it.
// Every formula cell registers what it reads when it gets its formula and
// unregisters when it loses it; row inserts and deletes rebuild the index.
#include <QHash>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cv {

using CellKey = std::uint64_t;

inline CellKey cellKey(int column, int row) { return (CellKey(std::uint32_t(row)) << 32) | std::uint32_t(column); }
inline int keyColumn(CellKey key) { return int(std::uint32_t(key & 0xffffffffu)); }
inline int keyRow(CellKey key) { return int(std::uint32_t(key >> 32)); }

class DependencyIndex {
public:
    struct RangeWatch {
        int row1;
        int row2;
        CellKey formulaCell;
        int slot; // which running sum of the formula cell
    };

    void clear();

    // The formula of (dependentColumn, row) reads (precedentColumn, row).
    void addOwnRow(int precedentColumn, int dependentColumn, int row);
    void removeOwnRow(int precedentColumn, int dependentColumn, int row);
    void addCell(CellKey precedent, CellKey dependent);
    void removeCell(CellKey precedent, CellKey dependent);
    void addRange(int column1, int row1, int column2, int row2, CellKey dependent, int slot);
    void removeRanges(int column1, int column2, CellKey dependent);
    void addName(const QString& name, CellKey dependent);
    void removeName(const QString& name, CellKey dependent);

    // Formula cells that read `cell`, directly or through a range. A cell read
    // twice is reported twice; callers that count must count the same way.
    template <typename F>
    void forEachDependent(CellKey cell, F&& f) const
    {
        const int column = keyColumn(cell), row = keyRow(cell);
        if (column < 0 || column >= int(m_perColumn.size()))
            return;
        const PerColumn& at = m_perColumn[column];
        if (at.fixedCells > 0) {
            if (auto it = m_cells.find(cell); it != m_cells.end()) {
                f(it->second.first);
                for (CellKey d : it->second.more)
                    f(d);
            }
        }
        for (const OwnRowReaders& readers : at.ownRow)
            if (row < int(readers.rows.size()) && readers.rows[row])
                f(cellKey(readers.column, row));
        for (const RangeWatch& w : at.ranges)
            if (row >= w.row1 && row <= w.row2)
                f(w.formulaCell);
    }

    template <typename F>
    void forEachRangeWatch(int column, int row, F&& f) const
    {
        if (column < 0 || column >= int(m_perColumn.size()))
            return;
        for (const RangeWatch& w : m_perColumn[column].ranges)
            if (row >= w.row1 && row <= w.row2)
                f(w);
    }

    // Whether a formula reads any cell of the column (by reference or range):
    // a value written there may have readers to recompute.
    bool isColumnRead(int column) const
    {
        if (column < 0 || column >= int(m_perColumn.size()))
            return false;
        const PerColumn& at = m_perColumn[column];
        return at.fixedCells > 0 || at.ownRowCount > 0 || !at.ranges.empty();
    }

    const std::vector<CellKey>* nameDependents(const QString& name) const;

private:
    // Most cells have one reader: kept inline.
    struct Readers {
        CellKey first = 0; // never a real key: rows count from 1
        std::vector<CellKey> more;
    };
    struct OwnRowReaders {
        int column;             // the formula column
        std::vector<bool> rows; // index = row
    };
    struct PerColumn {
        std::vector<OwnRowReaders> ownRow;
        int ownRowCount = 0; // bits set over ownRow
        int fixedCells = 0;  // keys of this column in m_cells
        std::vector<RangeWatch> ranges;
    };
    PerColumn& perColumn(int column);

    std::unordered_map<CellKey, Readers> m_cells;
    std::vector<PerColumn> m_perColumn; // index = column
    QHash<QString, std::vector<CellKey>> m_names;
};

} // namespace cv
