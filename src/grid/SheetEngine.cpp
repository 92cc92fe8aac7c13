/*
 * Keeps a sheet of rows of cells, plus columns that may carry a formula their cells follow. Every
 * edit stores values, attaches or detaches formulas, records changes for takeChanges, and queues
 * work for recalculation. A dependency index maps own-row columns, single cells, ranges and names
 * to the formula cells that read them. registerFormula and unregisterFormula keep that index in
 * step with each attach and detach. Recalculation walks the queued and dependent formula cells in
 * dependency order, while Sum ranges keep running totals that each stored value updates. Row and
 * column changes first run pending recalculation, then rewrite fixed row references and rebuild
 * the whole index.
 */
#include "grid/SheetEngine.h"

#include <algorithm>

namespace cv {

namespace {

// The number a value stands for in arithmetic, or the error it carries.
bool toNumber(const CellValue& v, double& out, CellValue& error)
{
    // Empty counts as 0 and numeric text as its number, so "=A1+1" with A1 holding the text "2"
    // gives 3. Other text yields a Value error, and an error value is passed on unchanged.
    switch (v.kind()) {
    case CellValue::Kind::Empty: out = 0.0; return true;
    case CellValue::Kind::Number: out = v.asNumber(); return true;
    case CellValue::Kind::Text:
        if (v.isNumeric()) {
            out = v.asNumber();
            return true;
        }
        error = CellValue::error(CellError::Value);
        return false;
    case CellValue::Kind::Error: error = v; return false;
    }
    return false;
}

} // namespace

// Negative sizes clamp to zero. Each row starts with no cells and grows only when written.
SheetEngine::SheetEngine(int columns, int rows)
{
    m_columns.resize(std::max(columns, 0));
    m_rows.resize(std::max(rows, 0));
}

// Returns null outside the sheet, otherwise the cell, growing its row if needed.
SheetEngine::Cell* SheetEngine::cellForWrite(int column, int row)
{
    if (!inside(column, row))
        return nullptr;
    // A row holds cells up to the last one written: the columns after it
    // (a bar row's unused dimensions) cost nothing.
    Row& r = m_rows[row - 1];
    // Growing the vector can reallocate it, so pointers or references to cells of this row taken
    // before the call may no longer be valid. For example, a row of 3 cells written at column 5
    // becomes 5 cells long.
    if (int(r.cells.size()) < column)
        r.cells.resize(column);
    return &r.cells[column - 1];
}

// The swap hands over every change since the last call and leaves the engine's list empty.
std::vector<SheetEngine::Change> SheetEngine::takeChanges()
{
    std::vector<Change> changes;
    changes.swap(m_changes);
    return changes;
}

// ---- contents -------------------------------------------------------------

void SheetEngine::setText(int column, int row, const QString& text, ChangeSource source)
{
    // Emptying a cell never written, in a column without a formula, changes nothing.
    const bool plainEmpty = text.isEmpty() && inside(column, row) && !this->column(column).compiled;
    // On the plain-empty path the row is not grown, and a null cell (never written, or outside the
    // sheet) ends the call with nothing to do.
    Cell* c = plainEmpty ? existingCell(column, row) : cellForWrite(column, row);
    if (!c)
        return;
    // The same text again changes nothing: the editor writes a row's cells
    // over and over as an entry goes on.
    if (!c->formula && (text.isEmpty() ? c->value.isEmpty() && !this->column(column).compiled : c->value.isText(text)))
        return;
    // The column formula is attached again only when the cell does not already follow it, so
    // repeated clears do not requeue the cell.
    if (text.isEmpty() && this->column(column).compiled) {
        // An emptied cell of a column with a formula gets the column's formula back.
        if (!(c->formula && c->formula->fromColumn))
            attachColumnFormula(column, row, *c, source);
    } else {
        // The formula's index entries must go before the text is stored; otherwise the cell would
        // stay registered as a reader of its old inputs.
        detachFormula(column, row, *c);
        setValue(column, row, *c, CellValue::text(text), source);
    }
    recalculate();
}

void SheetEngine::setFormula(int column, int row, const QString& text, EmptyInputs mode, ChangeSource source)
{
    // A formula with an empty body acts as clearing the cell, which brings back the column's
    // formula where there is one.
    if (formulaBody(text).isEmpty()) {
        setText(column, row, {}, source);
        return;
    }
    Cell* c = cellForWrite(column, row);
    if (!c)
        return;
    auto formula = std::make_unique<FormulaCell>();
    formula->text = text;
    // compile returns the cached result for a text it has seen before.
    formula->compiled = compile(text);
    formula->emptyInputs = mode;
    attachFormula(column, row, *c, std::move(formula), source);
    recalculate();
}

void SheetEngine::setRowTexts(int row, std::span<const CellText> texts, ChangeSource source)
{
    if (row < 1 || row > rowCount())
        return;
    Row& r = m_rows[row - 1];
    // The row is grown once to the widest column that will actually be written: a non-empty text,
    // or any text in a column with a formula. For example, with 2 cells written and texts at
    // columns 4 (empty, plain column) and 6 ("x"), the width becomes 6.
    int width = int(r.cells.size());
    for (const CellText& t : texts)
        if (t.column > width && t.column <= columnCount() && (!t.text.isEmpty() || column(t.column).compiled))
            width = t.column;
    if (width > int(r.cells.size())) {
        r.cells.reserve(width); // exactly: thousands of rows keep what they take
        r.cells.resize(width);
    }
    // The row's first and last changed columns bound what a bulk write reports.
    int firstChanged = 0, lastChanged = 0;
    for (const CellText& t : texts) {
        // After the growth above, a column beyond the row's size can only be outside the sheet or
        // an empty text in a plain column with no cell.
        if (t.column < 1 || t.column > int(r.cells.size()))
            continue; // outside the sheet, or an empty text for a cell never written
        Cell& c = r.cells[t.column - 1];
        // Same rule as setText: an emptied cell of a formula column gets the column formula back
        // instead of an empty value.
        if (t.text.isEmpty() && column(t.column).compiled) {
            if (!(c.formula && c.formula->fromColumn))
                attachColumnFormula(t.column, row, c, source);
            continue;
        }
        detachFormula(t.column, row, c);
        // Rows read one after another share the texts they repeat.
        const Row* above = row >= 2 ? &m_rows[row - 2] : nullptr;
        CellValue value = above && t.column <= int(above->cells.size())
            ? CellValue::text(t.text, above->cells[t.column - 1].value)
            : CellValue::text(t.text);
        // Comparing after building the value skips texts that did not change, so rewriting a whole
        // row touches only its edited cells.
        if (c.value == value)
            continue;
        // This bulk path updates running sums itself instead of going through storeValue. replace
        // needs the old value, so it must run before the cell is overwritten.
        m_index.forEachRangeWatch(t.column, row, [&](const DependencyIndex::RangeWatch& w) {
            if (FormulaCell* f = formulaAt(w.formulaCell); f && w.slot < int(f->sums.size()))
                f->sums[w.slot].replace(c.value, value);
        });
        c.value = std::move(value);
        firstChanged = firstChanged == 0 ? t.column : std::min(firstChanged, t.column);
        lastChanged = std::max(lastChanged, t.column);
        // The cell is queued for its readers only when the index reports its column as read.
        if (m_index.isColumnRead(t.column))
            m_changedCells.push_back(cellKey(t.column, row));
    }
    // A row write adds at most two entries to the change list. Changes at columns 3, 5 and 9
    // report (3, row) and (9, row); a single change at column 4 reports one entry.
    if (firstChanged > 0)
        m_changes.push_back({firstChanged, row, source});
    if (lastChanged > firstChanged)
        m_changes.push_back({lastChanged, row, source});
    recalculate();
}

void SheetEngine::setColumnFormula(int column, const QString& text, EmptyInputs mode)
{
    if (column < 1 || column > columnCount())
        return;
    Column& col = this->column(column);
    // An empty body removes the column's formula, and the loop below clears the cells that
    // followed it.
    const bool remove = formulaBody(text).isEmpty();
    const FormulaPtr compiled = remove ? nullptr : compile(text);
    // Given the formula it has, the column keeps it: its cells that follow it
    // show what they show (an element's quantity set again after a load).
    const bool same = !remove && compiled == col.compiled && mode == col.formulaEmpty && text == col.formula;
    // The cells pointing to the formula being replaced let go of it below.
    std::unique_ptr<FormulaCell> before;
    if (!same) {
        // The old shared formula is kept alive until this function returns, while the loop below
        // reattaches the cells that still point at it.
        before = std::move(col.shared);
        col.formula = remove ? QString() : text;
        col.formulaEmpty = mode;
        col.compiled = compiled;
        shareColumnFormula(col);
    }
    // With a formula, every row gets a cell. When the formula is unchanged, only cells that
    // stopped following it are reattached, so cells already showing it keep their values.
    for (int r = 1; r <= rowCount(); ++r) {
        if (!remove) {
            Cell* c = cellForWrite(column, r);
            if (!same || !followsColumn(*c, col))
                attachColumnFormula(column, r, *c, ChangeSource::Program);
        } else if (Cell* c = existingCell(column, r); c && c->formula && c->formula->fromColumn) {
            detachFormula(column, r, *c);
            setValue(column, r, *c, CellValue(), ChangeSource::Program);
        }
    }
    recalculate();
}

void SheetEngine::clearData(const Block& block, ChangeSource source)
{
    // The block is normalized so its first row and column do not exceed its last.
    const Block b = block.normalized();
    for (int r = b.row1; r <= b.row2; ++r) {
        for (int col = b.column1; col <= b.column2; ++col) {
            // A cell never written, in a column without a formula, is empty already.
            Cell* c = column(col).compiled ? cellForWrite(col, r) : existingCell(col, r);
            if (!c)
                continue;
            // A cleared picture is reported as a change on its own, since the value may stay the
            // same.
            if (c->look && !c->look->picture.isEmpty()) {
                c->lookForWrite().picture.clear();
                m_changes.push_back({col, r, source});
            }
            if (column(col).compiled) {
                if (!(c->formula && c->formula->fromColumn))
                    attachColumnFormula(col, r, *c, source);
            } else {
                detachFormula(col, r, *c);
                setValue(col, r, *c, CellValue(), source);
            }
        }
    }
    recalculate();
}

// Remembers the last edit and its result, so a run of cells sharing one look pointer computes the
// new look once. The result is null when the edited look equals the plain one; plain looks are
// therefore always stored as a null pointer.
SheetEngine::LookPtr SheetEngine::lookAfter(const LookPtr& from, LookPart part, const QColor& colour, int flag)
{
    LookEdit& last = m_lastLookEdit;
    if (last.valid && last.from == from && last.part == part && last.flag == flag && last.colour == colour)
        return last.to;
    CellLook next = from ? *from : CellLook();
    switch (part) {
    case LookPart::Back: next.back = colour; break;
    case LookPart::Fore: next.fore = colour; break;
    case LookPart::Bold: next.bold = flag != 0; break;
    case LookPart::Lock: next.lock = qint8(flag); break;
    }
    LookPtr to;
    // An edit that changes nothing keeps the same pointer, so the caller can detect "no change" by
    // pointer comparison.
    if (from && next == *from)
        to = from;
    else if (!(next == plainLook()))
        to = new CellLook(next);
    // The memo is keyed by the input pointer and the edit, so it stays valid only while that
    // pointer lives.
    last = {from, to, part, colour, flag, true};
    return to;
}

bool SheetEngine::setLook(const Block& block, LookPart part, const QColor& colour, int flag)
{
    const Block b = block.normalized();
    // Cells past a row's end compare against this null look, which stands for the plain look.
    static const LookPtr plain;
    bool changed = false;
    // The edit is the same for every cell: a cell whose look is the one the
    // last cell had gets the same result without comparing the edit again.
    for (int r = b.row1; r <= b.row2; ++r) {
        // The row's cells walked in place; those past its last written one look plain.
        std::vector<Cell>& cells = m_rows[r - 1].cells;
        for (int c = b.column1; c <= b.column2; ++c) {
            Cell* cell = c <= int(cells.size()) ? &cells[c - 1] : nullptr;
            const LookPtr& from = cell ? cell->look : plain;
            const LookEdit& last = m_lastLookEdit;
            // From the second column on, a cell whose look pointer equals the memo's input reuses
            // the memo's result without calling lookAfter.
            LookPtr to = c > b.column1 && last.from == from ? last.to : lookAfter(from, part, colour, flag);
            if (to == from)
                continue;
            // The vector object stays the same when grown, so the cells reference remains usable
            // for later columns.
            if (!cell)
                cell = cellForWrite(c, r); // grows the row; the next column is looked up again
            cell->look = std::move(to);
            changed = true;
        }
    }
    return changed;
}

// ---- formulas and the index -------------------------------------------------

FormulaPtr SheetEngine::compile(const QString& text)
{
    // The cache maps a formula's text to its compiled form, so equal texts share one FormulaPtr.
    auto it = m_compiled.constFind(text);
    if (it != m_compiled.constEnd())
        return it.value();
    // Past 4096 entries the whole cache is dropped; compiled forms already held by formulas stay
    // with them.
    if (m_compiled.size() > 4096)
        m_compiled.clear();
    FormulaPtr compiled = compileFormula(text, m_resolver);
    m_compiled.insert(text, compiled);
    return compiled;
}

SheetEngine::FormulaCell* SheetEngine::formulaAt(CellKey key) const
{
    const Cell* c = cell(keyColumn(key), keyRow(key));
    return c ? c->formula.get() : nullptr;
}

// A column formula without ranges is one FormulaCell shared by all its cells. Otherwise each cell
// gets its own copy, because running sums belong to one cell and its row.
SheetEngine::FormulaHandle SheetEngine::columnFormulaCell(int column) const
{
    const Column& col = this->column(column);
    if (col.shared)
        return FormulaHandle::columnShared(col.shared.get());
    auto formula = std::make_unique<FormulaCell>();
    formula->text = col.formula;
    formula->compiled = col.compiled;
    formula->emptyInputs = col.formulaEmpty;
    formula->fromColumn = true;
    return formula;
}

void SheetEngine::shareColumnFormula(Column& col)
{
    // A column that still has no ranges keeps its shared object and updates it in place, so the
    // cells pointing at it see the new formula.
    if (col.shared && col.compiled && col.compiled->rangeCount == 0) {
        col.shared->text = col.formula;
        col.shared->compiled = col.compiled;
        col.shared->emptyInputs = col.formulaEmpty;
        return;
    }
    // When the formula gains ranges, each cell still pointing at the shared object gets its own
    // copy before the shared one is released.
    if (col.shared) { // now with running sums, which are each cell's own
        for (Row& row : m_rows)
            for (Cell& cell : row.cells)
                if (cell.formula.get() == col.shared.get()) {
                    auto own = std::make_unique<FormulaCell>(*col.shared);
                    own->shared = false;
                    cell.formula = std::move(own);
                }
        col.shared.reset();
    }
    if (!col.compiled || col.compiled->rangeCount > 0)
        return;
    // Only formulas with no ranges reach this point and become shared.
    col.shared = std::make_unique<FormulaCell>();
    col.shared->text = col.formula;
    col.shared->compiled = col.compiled;
    col.shared->emptyInputs = col.formulaEmpty;
    col.shared->fromColumn = true;
    col.shared->shared = true;
}

bool SheetEngine::followsColumn(const Cell& cell, const Column& col) const
{
    const FormulaCell* f = cell.formula.get();
    // A cell follows its column only when it carries a column formula matching the column's
    // compiled form, empty-input mode and text.
    return f && f->fromColumn && f->compiled == col.compiled && f->emptyInputs == col.formulaEmpty
        && f->text == col.formula;
}

void SheetEngine::attachColumnFormula(int column, int row, Cell& cell, ChangeSource source)
{
    attachFormula(column, row, cell, columnFormulaCell(column), source);
}

void SheetEngine::attachFormula(int column, int row, Cell& cell, FormulaHandle formula, ChangeSource source)
{
    // Detaching first removes the old formula's index entries before the new one registers.
    detachFormula(column, row, cell);
    cell.formula = std::move(formula);
    registerFormula(column, row, *cell.formula);
    // The cell is queued with the source of the edit, so its new value is reported under that
    // source.
    m_toEvaluate.emplace_back(cellKey(column, row), source);
}

void SheetEngine::detachFormula(int column, int row, Cell& cell)
{
    if (!cell.formula)
        return;
    unregisterFormula(column, row, *cell.formula);
    cell.formula.reset();
}

// The cells a formula at (column, row) reads by reference: the columns it
// reads in its own row, and the other cells, each once (a fixed reference
// to a cell of the own row counts as an own-row one).
void SheetEngine::collectReferences(const CompiledFormula& f, int row)
{
    // Both lists are member scratch space that each call overwrites; callers read them before any
    // further call.
    m_readColumns.clear();
    m_readCells.clear();
    for (int i : f.references) {
        const auto& node = f.nodes[i];
        if (node.op != CompiledFormula::Op::Ref || node.from.column < 1)
            continue;
        // Own-row references within the sheet are indexed by column. Past the last column they
        // become cell keys, since the column index is sized by the sheet.
        if (node.from.ownRow && node.from.column <= columnCount())
            m_readColumns.push_back(node.from.column);
        else if (node.from.ownRow) // outside the sheet: kept by cell, the index sized by the sheet
            m_readCells.push_back(cellKey(node.from.column, row));
        else if (node.from.row >= 1)
            m_readCells.push_back(cellKey(node.from.column, node.from.row));
    }
    std::sort(m_readColumns.begin(), m_readColumns.end());
    m_readColumns.erase(std::unique(m_readColumns.begin(), m_readColumns.end()), m_readColumns.end());
    std::sort(m_readCells.begin(), m_readCells.end());
    m_readCells.erase(std::unique(m_readCells.begin(), m_readCells.end()), m_readCells.end());
    // A cell in the formula's own row whose column is already listed is dropped. In row 4, columns
    // {1} with cells {(1,4),(2,7)} leave cells {(2,7)}.
    if (!m_readColumns.empty())
        m_readCells.erase(std::remove_if(m_readCells.begin(), m_readCells.end(),
                                         [&](CellKey k) {
                                             return keyRow(k) == row
                                                 && std::binary_search(m_readColumns.begin(), m_readColumns.end(),
                                                                       keyColumn(k));
                                         }),
                          m_readCells.end());
}

void SheetEngine::registerFormula(int column, int row, FormulaCell& formula)
{
    const CellKey self = cellKey(column, row);
    const CompiledFormula& f = *formula.compiled;
    // Each range slot starts from a fresh RangeSum, which the loop below fills by scanning.
    if (!formula.sums.empty() || f.rangeCount > 0)
        formula.sums.assign(f.rangeCount, RangeSum{});
    collectReferences(f, row);
    for (int c : m_readColumns)
        m_index.addOwnRow(c, column, row);
    for (CellKey k : m_readCells)
        m_index.addCell(k, self);
    // Formulas with no ranges and no names are done once their references are registered.
    if (f.rangeCount == 0 && f.names.isEmpty())
        return;
    std::vector<int> names;
    for (int i : f.references) {
        const auto& node = f.nodes[i];
        if (node.op == CompiledFormula::Op::Range) {
            // rowFor resolves relative row references against the formula's own row.
            const int r1 = node.from.rowFor(row), r2 = node.to.rowFor(row);
            RangeSum& s = formula.sums[node.slot];
            // A range reaching before column 1 or row 1 is not registered. Its column1 stays 0,
            // and sum reports a Reference error for it.
            if (node.from.column < 1 || node.to.column < 1 || r1 < 1 || r2 < 1)
                continue; // stays column1 = 0: reads #REF!
            s.column1 = std::min(node.from.column, node.to.column);
            s.column2 = std::max(node.from.column, node.to.column);
            s.row1 = std::min(r1, r2);
            s.row2 = std::max(r1, r2);
            m_index.addRange(s.column1, s.row1, s.column2, s.row2, self, node.slot);
            scan(s);
        } else if (node.op == CompiledFormula::Op::Name) {
            names.push_back(node.slot);
        }
    }
    // Each distinct name is registered once, even when the formula uses it several times.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (int n : names)
        m_index.addName(f.names[n], self);
}

// Removes every index entry registerFormula added for this cell, rebuilding the reference lists
// from the same compiled formula and row.
void SheetEngine::unregisterFormula(int column, int row, FormulaCell& formula)
{
    const CellKey self = cellKey(column, row);
    const CompiledFormula& f = *formula.compiled;
    collectReferences(f, row);
    for (int c : m_readColumns)
        m_index.removeOwnRow(c, column, row);
    for (CellKey k : m_readCells)
        m_index.removeCell(k, self);
    for (int i : f.references) {
        const auto& node = f.nodes[i];
        if (node.op == CompiledFormula::Op::Range) {
            const RangeSum& s = formula.sums[node.slot];
            // Ranges that were never registered (column1 still 0) have nothing to remove.
            if (s.column1 > 0)
                m_index.removeRanges(s.column1, s.column2, self);
        } else if (node.op == CompiledFormula::Op::Name) {
            m_index.removeName(f.names[node.slot], self);
        }
    }
}

void SheetEngine::scan(RangeSum& s) const
{
    s.reset();
    // Rows past the sheet's end and cells past a row's last written one are skipped; only stored
    // cells enter the sum.
    const int lastRow = std::min(s.row2, rowCount());
    for (int r = s.row1; r <= lastRow; ++r) {
        const Row& row = m_rows[r - 1];
        const int lastColumn = std::min(s.column2, int(row.cells.size()));
        for (int c = s.column1; c <= lastColumn; ++c)
            s.add(row.cells[c - 1].value);
    }
}

// Stores a shown value; Sums over the cell take the difference at once.
bool SheetEngine::storeValue(int column, int row, Cell& cell, CellValue value, ChangeSource source)
{
    // An unchanged value stores nothing, reports nothing and returns false, so callers do not
    // requeue readers.
    if (cell.value == value)
        return false;
    // Each range watching this cell swaps the old value for the new one in its running sum; this
    // must happen before the cell's value is replaced.
    m_index.forEachRangeWatch(column, row, [&](const DependencyIndex::RangeWatch& w) {
        if (FormulaCell* f = formulaAt(w.formulaCell); f && w.slot < int(f->sums.size()))
            f->sums[w.slot].replace(cell.value, value);
    });
    cell.value = std::move(value);
    m_changes.push_back({column, row, source});
    return true;
}

// Stores the value of a cell that is not a formula; its readers recompute.
void SheetEngine::setValue(int column, int row, Cell& cell, CellValue value, ChangeSource source)
{
    // Only non-formula writes are queued as changed cells. Formula results are stored during
    // recalculation, which already follows their dependents.
    if (storeValue(column, row, cell, std::move(value), source))
        m_changedCells.push_back(cellKey(column, row));
}

// ---- recalculation ------------------------------------------------------------

void SheetEngine::recalculateNow()
{
    if (m_changedCells.empty() && m_toEvaluate.empty())
        return;
    // Scratch space kept between calls: a typed row recalculates many times,
    // mostly a cell or two.
    Recalculation& r = m_recalculation;
    // The stack is seeded with queued formulas and with every dependent of each changed cell.
    r.stack.clear();
    for (const auto& [key, source] : m_toEvaluate)
        r.stack.push_back(key);
    for (CellKey key : m_changedCells)
        m_index.forEachDependent(key, [&](CellKey d) { r.stack.push_back(d); });
    if (r.stack.empty()) { // nothing reads the changed cells
        m_changedCells.clear();
        return;
    }
    r.pending.clear();
    r.sources.clear();
    r.order.clear();
    r.ready.clear();
    r.pending.reserve(r.stack.size());
    r.sources.reserve(m_toEvaluate.size());
    for (const auto& [key, source] : m_toEvaluate)
        r.sources[key] = source;
    m_toEvaluate.clear();
    m_changedCells.clear();

    // Every formula cell downstream of the changes.
    while (!r.stack.empty()) {
        const CellKey key = r.stack.back();
        r.stack.pop_back();
        // A key seen before, or one that does not hold a formula, is not walked again.
        if (r.pending.find(key) || !formulaAt(key))
            continue;
        r.pending[key] = 0;
        r.order.push_back(key);
        m_index.forEachDependent(key, [&](CellKey d) { r.stack.push_back(d); });
    }
    // Count, for each, the inputs among them that must be evaluated first.
    for (CellKey key : r.order)
        m_index.forEachDependent(key, [&](CellKey d) {
            if (int* count = r.pending.find(d))
                ++*count;
        });
    for (CellKey key : r.order)
        if (r.pending[key] == 0)
            r.ready.push_back(key);
    // r.ready is a queue: read from the front, appended at the back.
    for (size_t next = 0; next < r.ready.size(); ++next) {
        const CellKey key = r.ready[next];
        // Marking a cell -1 lets the count > 0 test below ignore it if it is reached again.
        r.pending[key] = -1;
        const int column = keyColumn(key), row = keyRow(key);
        Cell* c = cellForWrite(column, row);
        const ChangeSource* source = r.sources.find(key);
        // Cells queued by an edit report that edit's source; all others report Recalc.
        storeValue(column, row, *c, evaluate(*c->formula, row), source ? *source : ChangeSource::Recalc);
        m_index.forEachDependent(key, [&](CellKey d) {
            if (int* count = r.pending.find(d); count && *count > 0 && --*count == 0)
                r.ready.push_back(d);
        });
    }
    // What is left waits on itself: a circular reference.
    for (CellKey key : r.order) {
        if (r.pending[key] > 0) {
            const int column = keyColumn(key), row = keyRow(key);
            storeValue(column, row, *cellForWrite(column, row), CellValue::error(CellError::Circular),
                       ChangeSource::Recalc);
        }
    }
}

CellValue SheetEngine::evaluate(FormulaCell& formula, int row)
{
    // After RescanAfter incremental updates, a range sum is rebuilt from the cells before use.
    for (RangeSum& s : formula.sums)
        if (s.updates >= RangeSum::RescanAfter && s.column1 > 0)
            scan(s);
    EvalState state{&formula, row};
    CellValue result = eval(*formula.compiled, formula.compiled->root, state);
    // In GiveEmpty mode, any empty referenced cell makes the whole result empty.
    if (formula.emptyInputs == EmptyInputs::GiveEmpty && state.sawEmpty)
        return {};
    if (result.isEmpty()) // "=E1" on an empty E1 shows 0, as in any spreadsheet
        return CellValue::number(0.0);
    return result;
}

CellValue SheetEngine::readCell(int column, int row) const
{
    // A column outside the sheet or a row below 1 reads as a Reference error.
    if (column < 1 || column > columnCount() || row < 1)
        return CellValue::error(CellError::Reference);
    return valueAt(column, row);
}

CellValue SheetEngine::eval(const CompiledFormula& f, int index, EvalState& state) const
{
    using Op = CompiledFormula::Op;
    const auto& node = f.nodes[index];
    switch (node.op) {
    case Op::Number: return CellValue::number(node.number);
    case Op::Error: return CellValue::error(node.error);
    // A range is only meaningful as a Sum argument; on its own it is a Value error.
    case Op::Range: return CellValue::error(CellError::Value);
    case Op::Ref: {
        CellValue v = readCell(node.from.column, node.from.rowFor(state.row));
        if (v.isEmpty())
            state.sawEmpty = true;
        return v;
    }
    case Op::Name: {
        auto it = m_names.constFind(f.names[node.slot]);
        // An unknown name evaluates to a Name error.
        return it == m_names.constEnd() ? CellValue::error(CellError::Name) : it.value();
    }
    case Op::Sum: return sum(f, node, state);
    case Op::Negate: {
        double x = 0.0;
        CellValue error;
        if (!toNumber(eval(f, node.left, state), x, error))
            return error;
        return CellValue::number(-x);
    }
    case Op::Add:
    case Op::Subtract:
    case Op::Multiply:
    case Op::Divide: {
        // The left operand is evaluated first and its error wins. For "=A1/0" with A1 holding text
        // "x", the result is Value, not DivByZero.
        double a = 0.0, b = 0.0;
        CellValue error;
        if (!toNumber(eval(f, node.left, state), a, error))
            return error;
        if (!toNumber(eval(f, node.right, state), b, error))
            return error;
        switch (node.op) {
        case Op::Add: return CellValue::number(a + b);
        case Op::Subtract: return CellValue::number(a - b);
        case Op::Multiply: return CellValue::number(a * b);
        default:
            if (b == 0.0)
                return CellValue::error(CellError::DivByZero);
            return CellValue::number(a / b);
        }
    }
    }
    // Reached only for an op not handled above.
    return CellValue::error(CellError::Syntax);
}

CellValue SheetEngine::sum(const CompiledFormula& f, const CompiledFormula::Node& node, EvalState& state) const
{
    double total = 0.0;
    // node.left is the first index into args and node.right is the argument count.
    for (int i = 0; i < node.right; ++i) {
        const int arg = f.args[node.left + i];
        const auto& argNode = f.nodes[arg];
        if (argNode.op == CompiledFormula::Op::Range && argNode.slot >= 0) {
            const RangeSum& s = state.formula->sums[argNode.slot];
            // Unregistered ranges (column1 0) and ranges reaching past the current column count
            // give a Reference error.
            if (s.column1 < 1 || s.column2 > columnCount())
                return CellValue::error(CellError::Reference);
            // When the range holds errors, the first one found in the cells is returned instead of
            // a total.
            if (s.errors > 0)
                return firstError(s);
            total += s.total();
            continue;
        }
        const CellValue v = eval(f, arg, state);
        if (v.isError())
            return v;
        total += v.asNumber(); // empty cells and plain texts add nothing
    }
    return CellValue::number(total);
}

CellValue SheetEngine::firstError(const RangeSum& s) const
{
    // Scans row by row, left to right, and falls back to Value when no error cell is found.
    for (int r = s.row1; r <= std::min(s.row2, rowCount()); ++r)
        for (int c = s.column1; c <= s.column2; ++c)
            if (const CellValue& v = valueAt(c, r); v.isError())
                return v;
    return CellValue::error(CellError::Value);
}

// ---- names ------------------------------------------------------------------

void SheetEngine::setNamedValue(const QString& word, const CellValue& value)
{
    // Names are stored lowercased, so lookups ignore case.
    const QString name = word.toLower();
    auto it = m_names.find(name);
    // Setting the same value again requeues nothing.
    if (it != m_names.end() && it.value() == value)
        return;
    m_names.insert(name, value);
    // Every formula reading the name is queued, because a name's value is not a cell the index can
    // report as changed.
    if (const auto* readers = m_index.nameDependents(name))
        for (CellKey key : *readers)
            m_toEvaluate.emplace_back(key, ChangeSource::Recalc);
    recalculate();
}

void SheetEngine::removeNamedValue(const QString& word)
{
    const QString name = word.toLower();
    // Removing an unknown name does nothing; otherwise its readers now evaluate to a Name error.
    if (!m_names.remove(name))
        return;
    if (const auto* readers = m_index.nameDependents(name))
        for (CellKey key : *readers)
            m_toEvaluate.emplace_back(key, ChangeSource::Recalc);
    recalculate();
}

CellValue SheetEngine::namedValue(const QString& word) const
{
    return m_names.value(word.toLower());
}

void SheetEngine::setResolver(NameResolver resolver)
{
    // Pending work runs first, against the formulas compiled with the old resolver.
    recalculateNow();
    m_resolver = std::move(resolver);
    // The cache is cleared because compiled forms depend on the resolver.
    m_compiled.clear();
    // Columns are recompiled and reshared before the cells, so cells following a column pick up
    // its new compiled form below.
    for (int c = 1; c <= columnCount(); ++c) {
        if (!column(c).formula.isEmpty()) {
            column(c).compiled = compile(column(c).formula);
            shareColumnFormula(column(c));
        }
    }
    for (Row& r : m_rows)
        for (int c = 1; c <= int(r.cells.size()); ++c)
            if (auto& f = r.cells[c - 1].formula)
                f->compiled = f->fromColumn ? column(c).compiled : compile(f->text);
    // The index is rebuilt from scratch because the new compiled forms may read different cells
    // and names.
    rebuildAll();
}

// ---- rows and columns ---------------------------------------------------------

void SheetEngine::appendRows(int count)
{
    // Row numbers are 1-based, so the first new row is one past the current count.
    const int first = rowCount() + 1;
    m_rows.resize(m_rows.size() + count);
    int lastFormula = 0;
    for (int c = 1; c <= columnCount(); ++c)
        if (column(c).compiled)
            lastFormula = c;
    // Each new row is grown once to the last formula column rather than once per formula column.
    for (int r = first; r < first + count && lastFormula > 0; ++r)
        m_rows[r - 1].cells.resize(lastFormula); // at once, not a column formula at a time
    // Each formula column's new cells get the column formula and are queued. The caller runs
    // recalculation.
    for (int c = 1; c <= columnCount(); ++c) {
        if (!column(c).compiled)
            continue;
        for (int r = first; r < first + count; ++r)
            attachColumnFormula(c, r, *cellForWrite(c, r), ChangeSource::Program);
    }
}

void SheetEngine::setRowCount(int count)
{
    // Pending work runs against the current rows before any row goes.
    recalculateNow();
    count = std::max(count, 0);
    if (count > rowCount()) {
        appendRows(count - rowCount());
    } else if (count == 0) {
        // Every cell goes, and with it every formula that could read one.
        for (int r = 1; r <= rowCount(); ++r) {
            Row& row = m_rows[r - 1];
            for (int c = 1; c <= int(row.cells.size()); ++c)
                detachFormula(c, r, row.cells[c - 1]);
        }
        m_rows.clear();
    } else if (count < rowCount()) {
        // The dropped cells read as empty from now on: tell their readers.
        for (int r = count + 1; r <= rowCount(); ++r) {
            Row& row = m_rows[r - 1];
            for (int c = 1; c <= int(row.cells.size()); ++c) {
                detachFormula(c, r, row.cells[c - 1]);
                setValue(c, r, row.cells[c - 1], CellValue(), ChangeSource::Program);
            }
        }
        m_rows.resize(count);
    }
    recalculate();
}

void SheetEngine::insertRows(int at, int count)
{
    if (count <= 0 || at < 1 || at > rowCount() + 1)
        return;
    // Inserting after the last row shifts nothing, so it is a plain append with no reference
    // rewriting.
    if (at == rowCount() + 1) { // below the last row nothing moves
        appendRows(count);
        recalculate();
        return;
    }
    // Queued work runs before rows shift, so it still addresses the cells it was queued for.
    recalculateNow();
    std::vector<Row> fresh(count);
    m_rows.insert(m_rows.begin() + (at - 1), std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    // moveFormulas clears the evaluation queue, so the new rows' cells must be queued after it.
    moveFormulas(at, count);
    for (int c = 1; c <= columnCount(); ++c) {
        if (!column(c).compiled)
            continue;
        for (int r = at; r < at + count; ++r) {
            // Formulas are set directly, without attachFormula, because rebuildAll clears the
            // index and registers every formula again.
            cellForWrite(c, r)->formula = columnFormulaCell(c);
            m_toEvaluate.emplace_back(cellKey(c, r), ChangeSource::Program);
        }
    }
    rebuildAll(Reevaluate::Moved);
}

void SheetEngine::deleteRows(int at, int count)
{
    // The count is clamped to the rows from at to the end. With at=5, 6 rows and count 10, two
    // rows go; an at past the end gives a count of 0 or less and returns.
    count = std::min(count, rowCount() - at + 1);
    if (count <= 0 || at < 1)
        return;
    recalculateNow();
    // Queued work has already run, so the rows can go before references are rewritten.
    m_rows.erase(m_rows.begin() + (at - 1), m_rows.begin() + (at - 1 + count));
    moveFormulas(at, -count);
    rebuildAll(Reevaluate::Moved);
}

// Moves the fixed row references of every formula. The formulas whose text
// changed must be evaluated again; the others read the same cells as before
// (their inputs moved with them).
void SheetEngine::moveFormulas(int at, int count)
{
    // Clears the evaluation queue, so only formulas whose text moved are queued from here.
    m_toEvaluate.clear();
    // Indexed by 1-based column number, hence one extra slot.
    std::vector<bool> columnMoved(columnCount() + 1, false);
    for (int c = 1; c <= columnCount(); ++c) {
        Column& col = column(c);
        if (col.formula.isEmpty())
            continue;
        const QString moved = moveFormulaRows(col.formula, at, count);
        if (moved != col.formula) {
            col.formula = moved;
            col.compiled = compile(moved);
            shareColumnFormula(col);
            columnMoved[c] = true;
        }
    }
    for (int r = 1; r <= rowCount(); ++r) {
        Row& row = m_rows[r - 1];
        for (int c = 1; c <= int(row.cells.size()); ++c) {
            auto& f = row.cells[c - 1].formula;
            if (!f)
                continue;
            // Cells following their column take the column's rewritten text and compiled form
            // instead of being rewritten one by one.
            if (f->fromColumn) {
                if (columnMoved[c]) {
                    f->text = column(c).formula;
                    f->compiled = column(c).compiled;
                    m_toEvaluate.emplace_back(cellKey(c, r), ChangeSource::Recalc);
                }
                continue;
            }
            // A cell's own formula is rewritten and queued only when its text actually changed.
            const QString moved = moveFormulaRows(f->text, at, count);
            if (moved != f->text) {
                f->text = moved;
                f->compiled = compile(moved);
                m_toEvaluate.emplace_back(cellKey(c, r), ChangeSource::Recalc);
            }
        }
    }
}

void SheetEngine::setColumnCount(int count)
{
    // Negative counts clamp to zero, and an unchanged count does nothing.
    count = std::max(count, 0);
    if (count == columnCount())
        return;
    recalculateNow();
    // The cells first: a column's shared formula goes with the column.
    for (Row& r : m_rows)
        if (int(r.cells.size()) > count)
            r.cells.resize(count);
    m_columns.resize(count);
    // Formulas reading the removed columns are registered again from scratch.
    rebuildAll();
}

// Registers every formula again. After row moves (Reevaluate::Moved) the
// formulas already queued by moveFormulas are evaluated, plus every Sum (its
// range may have gained or lost cells without its text changing, "K1:K#")
// and every formula using a resolved word (words keep their fixed cells);
// recalculation carries the changes on to their readers.
void SheetEngine::rebuildAll(Reevaluate which)
{
    // Clearing the index drops every entry; registerFormula below also rescans every range sum.
    m_index.clear();
    m_changedCells.clear();
    // With All, the old queue is dropped and every formula is queued anyway.
    if (which == Reevaluate::All)
        m_toEvaluate.clear();
    for (int r = 1; r <= rowCount(); ++r) {
        Row& row = m_rows[r - 1];
        for (int c = 1; c <= int(row.cells.size()); ++c) {
            auto& f = row.cells[c - 1].formula;
            if (!f)
                continue;
            registerFormula(c, r, *f);
            // With Moved, ranges and resolved words are reevaluated in addition to what
            // moveFormulas queued.
            if (which == Reevaluate::All || f->compiled->rangeCount > 0 || f->compiled->usesAlias)
                m_toEvaluate.emplace_back(cellKey(c, r), ChangeSource::Recalc);
        }
    }
    recalculate();
}

} // namespace cv

