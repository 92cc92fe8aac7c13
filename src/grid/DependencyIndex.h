#pragma once
// Who reads whom among the cells of a Sheet. Three indexes:
//  - cell -> formula cells that name it directly (A1, F#);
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
        if (auto it = m_cells.find(cell); it != m_cells.end()) {
            f(it->second.first);
            for (CellKey d : it->second.more)
                f(d);
        }
        forEachRangeWatch(keyColumn(cell), keyRow(cell), [&](const RangeWatch& w) { f(w.formulaCell); });
    }

    template <typename F>
    void forEachRangeWatch(int column, int row, F&& f) const
    {
        if (column < 0 || column >= int(m_columns.size()))
            return;
        for (const RangeWatch& w : m_columns[column])
            if (row >= w.row1 && row <= w.row2)
                f(w);
    }

    const std::vector<CellKey>* nameDependents(const QString& name) const;

    // Room for this many cells read by formulas, before a bulk registration.
    void reserve(size_t cells) { m_cells.reserve(cells); }

private:
    // Most cells have one reader (the formula of the next column): kept inline.
    struct Readers {
        CellKey first = 0; // never a real key: rows count from 1
        std::vector<CellKey> more;
    };
    std::unordered_map<CellKey, Readers> m_cells;
    std::vector<std::vector<RangeWatch>> m_columns; // index = column
    QHash<QString, std::vector<CellKey>> m_names;
};

} // namespace cv
