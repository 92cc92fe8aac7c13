#include "grid/DependencyIndex.h"

#include <algorithm>

namespace cv {

void DependencyIndex::clear()
{
    m_cells.clear();
    m_columns.clear();
    m_names.clear();
}

void DependencyIndex::addCell(CellKey precedent, CellKey dependent)
{
    Readers& readers = m_cells[precedent];
    if (readers.first == 0)
        readers.first = dependent;
    else
        readers.more.push_back(dependent);
}

void DependencyIndex::removeCell(CellKey precedent, CellKey dependent)
{
    auto it = m_cells.find(precedent);
    if (it == m_cells.end())
        return;
    Readers& readers = it->second;
    if (readers.first == dependent) {
        if (readers.more.empty()) {
            m_cells.erase(it);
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
    if (column2 >= int(m_columns.size()))
        m_columns.resize(column2 + 1);
    for (int c = std::max(column1, 0); c <= column2; ++c)
        m_columns[c].push_back({row1, row2, dependent, slot});
}

void DependencyIndex::removeRanges(int column1, int column2, CellKey dependent)
{
    for (int c = std::max(column1, 0); c <= column2 && c < int(m_columns.size()); ++c) {
        auto& list = m_columns[c];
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
    if (list.empty())
        m_names.erase(it);
}

const std::vector<CellKey>* DependencyIndex::nameDependents(const QString& name) const
{
    auto it = m_names.constFind(name);
    return it == m_names.constEnd() ? nullptr : &it.value();
}

} // namespace cv
