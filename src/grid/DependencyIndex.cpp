/*
 * Records which formula cells read which cells, so that a changed cell can find what to
 * recalculate. Four kinds of link are kept: single cells by key, same-row reads as one flag per
 * row for a pair of columns, ranges watched per column, and names. The per-column counts
 * fixedCells and ownRowCount move with each add and remove, so each remove is meant to undo one
 * earlier add.
 */
#include "grid/DependencyIndex.h"

#include <algorithm>

namespace cv {

void DependencyIndex::clear()
{
    m_cells.clear();
    m_perColumn.clear();
    m_names.clear();
}

DependencyIndex::PerColumn& DependencyIndex::perColumn(int column)
{
    // The list grows to take the column as a direct index, column 0 included.
    if (column >= int(m_perColumn.size()))
        m_perColumn.resize(column + 1);
    return m_perColumn[column];
}

void DependencyIndex::addOwnRow(int precedentColumn, int dependentColumn, int row)
{
    PerColumn& at = perColumn(precedentColumn);
    auto readers = std::find_if(at.ownRow.begin(), at.ownRow.end(),
                                [&](const OwnRowReaders& r) { return r.column == dependentColumn; });
    if (readers == at.ownRow.end())
        readers = at.ownRow.insert(at.ownRow.end(), {dependentColumn, {}});
    // The row flags grow to at least row + 1, doubling their size, so rows added one by one do not
    // resize each time.
    if (row >= int(readers->rows.size()))
        readers->rows.resize(std::max<size_t>(row + 1, readers->rows.size() * 2));
    // Only a newly set flag is counted, so adding the same read twice counts it once.
    if (!readers->rows[row]) {
        readers->rows[row] = true;
        ++at.ownRowCount;
    }
}

void DependencyIndex::removeOwnRow(int precedentColumn, int dependentColumn, int row)
{
    // An unknown column is ignored, and a reader list left with no flags stays in place.
    if (precedentColumn < 0 || precedentColumn >= int(m_perColumn.size()))
        return;
    PerColumn& at = m_perColumn[precedentColumn];
    for (OwnRowReaders& readers : at.ownRow) {
        if (readers.column == dependentColumn && row < int(readers.rows.size()) && readers.rows[row]) {
            readers.rows[row] = false;
            --at.ownRowCount;
        }
    }
}

void DependencyIndex::addCell(CellKey precedent, CellKey dependent)
{
    Readers& readers = m_cells[precedent];
    // A first of 0 means no reader yet, since key 0 is never a cell. fixedCells counts precedents
    // that have any reader, so it rises only for the first one; a repeated dependent is stored
    // again.
    if (readers.first == 0) {
        readers.first = dependent;
        ++perColumn(keyColumn(precedent)).fixedCells;
    } else {
        readers.more.push_back(dependent);
    }
}

void DependencyIndex::removeCell(CellKey precedent, CellKey dependent)
{
    auto it = m_cells.find(precedent);
    if (it == m_cells.end())
        return;
    Readers& readers = it->second;
    // One occurrence is removed, with the last reader moved into its place, so order is not kept.
    // When the last reader goes, the entry and its column count go too.
    if (readers.first == dependent) {
        if (readers.more.empty()) {
            m_cells.erase(it);
            --m_perColumn[keyColumn(precedent)].fixedCells;
            return;
        }
        readers.first = readers.more.back();
        readers.more.pop_back();
    } else if (auto pos = std::find(readers.more.begin(), readers.more.end(), dependent);
               pos != readers.more.end()) {
        *pos = readers.more.back();
        readers.more.pop_back();
    }
}

void DependencyIndex::addRange(int column1, int row1, int column2, int row2, CellKey dependent, int slot)
{
    // The list is grown once for the last column, so the loop can index directly. Columns 2 to 4
    // get three watches, and a negative column2 adds none.
    if (column2 >= 0)
        perColumn(column2);
    for (int c = std::max(column1, 0); c <= column2; ++c)
        m_perColumn[c].ranges.push_back({row1, row2, dependent, slot});
}

void DependencyIndex::removeRanges(int column1, int column2, CellKey dependent)
{
    for (int c = std::max(column1, 0); c <= column2 && c < int(m_perColumn.size()); ++c) {
        auto& list = m_perColumn[c].ranges;
        // Every watch of this formula in these columns is removed, whatever its slot.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [dependent](const RangeWatch& w) { return w.formulaCell == dependent; }),
                   list.end());
    }
}

void DependencyIndex::addName(const QString& name, CellKey dependent)
{
    m_names[name].push_back(dependent);
}

void DependencyIndex::removeName(const QString& name, CellKey dependent)
{
    auto it = m_names.find(name);
    if (it == m_names.end())
        return;
    auto& list = it.value();
    if (auto pos = std::find(list.begin(), list.end(), dependent); pos != list.end()) {
        *pos = list.back();
        list.pop_back();
    }
    // An empty list is dropped, so nameDependents gives null rather than an empty list.
    if (list.empty())
        m_names.erase(it);
}

const std::vector<CellKey>* DependencyIndex::nameDependents(const QString& name) const
{
    auto it = m_names.constFind(name);
    // The pointer is into the map and holds only until names are next added or removed.
    return it == m_names.constEnd() ? nullptr : &it.value();
}

} // namespace cv
