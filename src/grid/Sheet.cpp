/*
 * Wraps a SheetEngine in a QObject whose signals tell views about every change. Each mutation goes
 * to the engine, which records the cells it changed. emitChanges drains that record into one
 * cellChanged per cell. Between beginBulkWrite and endBulkWrite the record piles up instead and
 * goes out as one cellsChanged over its bounding block. Row and column changes are framed by
 * about-to and done signals, then followed by the changed cells and a clamp of cursor and
 * selection. The cursor, the selection and the column watches live here, and the user methods
 * check locks and picture cells before writing.
 */
#include "grid/Sheet.h"

#include "grid/SheetEngine.h"
#include "grid/TabText.h"

#include <algorithm>
#include <unordered_set>

namespace cv {

Sheet::Sheet(int columnCount, int rowCount, QObject* parent)
    : QObject(parent), m_engine(std::make_unique<SheetEngine>(columnCount, rowCount))
{
    // The static local registers the signal argument types once per process, so they can travel
    // through queued connections.
    static const bool registered = [] {
        qRegisterMetaType<cv::ChangeSource>();
        qRegisterMetaType<cv::Block>();
        qRegisterMetaType<cv::PasteReport>();
        return true;
    }();
    Q_UNUSED(registered);
}

Sheet::~Sheet() = default;

Block Sheet::clamp(const Block& block) const
{
    // Normalizes the corners, then clips them to 1..count: {0, 0, 5, 5} on a 3 by 3 sheet gives
    // {1, 1, 3, 3}. A block wholly outside comes back with column1 > column2 or row1 > row2, which
    // callers test.
    Block b = block.normalized();
    b.column1 = std::max(b.column1, 1);
    b.row1 = std::max(b.row1, 1);
    b.column2 = std::min(b.column2, columnCount());
    b.row2 = std::min(b.row2, rowCount());
    return b;
}

// Emits the changes of the operation just finished, each cell once. A slot
// may edit the sheet again: its changes go to a buffer of their own.
void Sheet::emitChanges()
{
    if (m_bulk > 0 || !m_engine->hasChanges())
        return; // a bulk write reports when it ends
    // Most writes change one cell: taken out as it is, no buffer to trade.
    if (SheetEngine::Change only; m_engine->takeSingleChange(only)) {
        emitChange(only);
        return;
    }
    // A nested call pops another spare buffer or starts empty. After the loop, this buffer is
    // cleared and pushed back with its capacity, so later calls reuse it.
    std::vector<SheetEngine::Change> changes;
    if (!m_spareChanges.empty()) {
        changes.swap(m_spareChanges.back());
        m_spareChanges.pop_back();
    }
    m_engine->swapChanges(changes);
    // Most operations change a cell or a few: a look back finds repeats
    // without building a set.
    constexpr size_t FewChanges = 16;
    // Above FewChanges the set takes over. Either way only the first record of a cell is emitted.
    std::unordered_set<CellKey> seen;
    for (size_t i = 0; i < changes.size(); ++i) {
        const auto& change = changes[i];
        bool repeated = false;
        if (changes.size() <= FewChanges) {
            for (size_t earlier = 0; earlier < i && !repeated; ++earlier)
                repeated = changes[earlier].row == change.row && changes[earlier].column == change.column;
        } else {
            repeated = !seen.insert(cellKey(change.column, change.row)).second;
        }
        if (!repeated)
            emitChange(change);
    }
    changes.clear();
    m_spareChanges.push_back(std::move(changes));
}

void Sheet::emitChange(const CellChange& change)
{
    if (change.row > rowCount() || change.column > columnCount())
        return; // the row is gone
    // Watches run before the signal, in the order they were added, for each watch on the change's
    // column.
    for (const auto& [column, changed] : m_columnWatches)
        if (column == change.column)
            changed(change.row);
    emit cellChanged(change.column, change.row, change.source);
}

void Sheet::watchColumn(int column, std::function<void(int row)> changed)
{
    // Watches are only ever added. They hear changes emitted one cell at a time, but not the
    // changes of a bulk write, which go out only as cellsChanged.
    m_columnWatches.emplace_back(column, std::move(changed));
}

void Sheet::beginBulkWrite()
{
    // Bulk writes nest: only the outermost begin defers recalculation, and only its matching end
    // resumes it. An end without a begin is ignored.
    if (m_bulk++ == 0)
        m_engine->deferRecalculation();
}

void Sheet::endBulkWrite()
{
    if (m_bulk == 0 || --m_bulk > 0)
        return;
    // Recalculation resumes before the changes are taken, so changes recorded while resuming are
    // among them.
    m_engine->resumeRecalculation();
    // The block the changes lie in: a row write's own columns, not the whole row.
    Block changed{0, 0, 0, 0};
    for (const auto& change : m_engine->takeChanges()) {
        if (change.row > rowCount() || change.column > columnCount())
            continue; // the row is gone
        // row1 == 0 means no change yet, since rows count from 1. Changes at (2, 5) and (4, 3)
        // give columns 2..4 and rows 3..5. If every change lies past the sheet's end, no signal
        // goes out.
        if (changed.row1 == 0) {
            changed = Block{change.column, change.row, change.column, change.row};
            continue;
        }
        changed.column1 = std::min(changed.column1, change.column);
        changed.column2 = std::max(changed.column2, change.column);
        changed.row1 = std::min(changed.row1, change.row);
        changed.row2 = std::max(changed.row2, change.row);
    }
    if (changed.row1 > 0)
        emit cellsChanged(changed);
}

void Sheet::beginRecalculateOnRead()
{
    m_engine->recalculateOnRead();
}

void Sheet::endRecalculateOnRead()
{
    m_engine->endRecalculateOnRead();
    emitChanges();
}

void Sheet::setRowTexts(int row, std::span<const CellText> texts)
{
    SheetBulkWrite bulk(*this);
    m_engine->setRowTexts(row, texts, ChangeSource::Program);
}

void Sheet::keepCursorInside()
{
    // The floor is 1 even on an empty sheet, so the cursor stays at (1, 1). Selection and cursor
    // each signal only when the clamp moved them, and a clamped cursor counts as a program move.
    const int lastRow = std::max(rowCount(), 1), lastColumn = std::max(columnCount(), 1);
    const CellAddress before = m_active;
    m_active.column = std::clamp(m_active.column, 1, lastColumn);
    m_active.row = std::clamp(m_active.row, 1, lastRow);
    Block s = m_selection.normalized();
    s.column1 = std::clamp(s.column1, 1, lastColumn);
    s.column2 = std::clamp(s.column2, 1, lastColumn);
    s.row1 = std::clamp(s.row1, 1, lastRow);
    s.row2 = std::clamp(s.row2, 1, lastRow);
    if (!(s == m_selection.normalized())) {
        m_selection = s;
        emit selectionChanged(m_selection);
    }
    if (!(before == m_active)) {
        m_activeMove = CursorMove::Program;
        emit activeCellChanged(m_active.column, m_active.row);
    }
}

// ---- size and rows ---------------------------------------------------------------

int Sheet::columnCount() const { return m_engine->columnCount(); }
int Sheet::rowCount() const { return m_engine->rowCount(); }

void Sheet::setColumnCount(int count)
{
    // Negative counts act as 0. The changes the engine records for the resize go out after
    // columnsChanged, and then cursor and selection are pulled inside.
    count = std::max(count, 0);
    if (count == columnCount())
        return;
    emit columnsAboutToChange();
    m_engine->setColumnCount(count);
    emit columnsChanged();
    emitChanges();
    keepCursorInside();
}

void Sheet::setRowCount(int count)
{
    count = std::max(count, 0);
    const int before = rowCount();
    // The signals name the first row added or removed and how many: going from 10 rows to 7 sends
    // rowsAboutToBeRemoved(8, 3).
    if (count > before) {
        emit rowsAboutToBeInserted(before + 1, count - before);
        m_engine->setRowCount(count);
        emit rowsInserted(before + 1, count - before);
    } else if (count < before) {
        emit rowsAboutToBeRemoved(count + 1, before - count);
        m_engine->setRowCount(count);
        emit rowsRemoved(count + 1, before - count);
    }
    emitChanges();
    keepCursorInside();
}

void Sheet::insertRows(int row, int count)
{
    // row may be rowCount() + 1, which appends. Cursor and selection are not clamped, since
    // inserting only grows the sheet.
    if (count <= 0 || row < 1 || row > rowCount() + 1)
        return;
    emit rowsAboutToBeInserted(row, count);
    m_engine->insertRows(row, count);
    emit rowsInserted(row, count);
    emitChanges();
}

void Sheet::deleteRows(int row, int count)
{
    if (row < 1 || row > rowCount())
        return;
    // A count reaching past the last row is cut: with 10 rows, deleteRows(8, 5) deletes rows 8 to
    // 10.
    count = std::min(count, rowCount() - row + 1);
    if (count <= 0)
        return;
    emit rowsAboutToBeRemoved(row, count);
    m_engine->deleteRows(row, count);
    emit rowsRemoved(row, count);
    emitChanges();
    keepCursorInside();
}

bool Sheet::isRowHidden(int row) const
{
    return row >= 1 && row <= rowCount() && m_engine->row(row).hidden;
}

void Sheet::setRowHidden(int row, bool hidden)
{
    if (row < 1 || row > rowCount() || m_engine->row(row).hidden == hidden)
        return;
    m_engine->row(row).hidden = hidden;
    emit rowHiddenChanged(row, hidden);
}

bool Sheet::isColumnHidden(int column) const
{
    return column >= 1 && column <= columnCount() && m_engine->column(column).hidden;
}

void Sheet::setColumnHidden(int column, bool hidden)
{
    if (column < 1 || column > columnCount() || m_engine->column(column).hidden == hidden)
        return;
    m_engine->column(column).hidden = hidden;
    emit columnsChanged();
}

QString Sheet::columnHeader(int column) const
{
    if (column < 1 || column > columnCount())
        return {};
    const QString& caption = m_engine->column(column).header;
    // A null header means none was set, so the column letters show.
    return caption.isNull() ? columnLetters(column) : caption;
}

void Sheet::setColumnHeader(int column, const QString& caption)
{
    if (column < 1 || column > columnCount())
        return;
    // A null caption is stored as an empty, non-null one, so from then on the header shows blank
    // rather than the letters.
    m_engine->column(column).header = caption.isNull() ? QStringLiteral("") : caption;
    emit columnsChanged();
}

// ---- contents ------------------------------------------------------------------

QString Sheet::text(int column, int row) const { return heldText(column, row); }

// Returns a reference into the engine's value, whereas text() and value() return copies.
const QString& Sheet::heldText(int column, int row) const { return m_engine->valueAt(column, row).heldText(); }

CellValue Sheet::value(int column, int row) const { return m_engine->valueAt(column, row); }

const CellValue& Sheet::heldValue(int column, int row) const { return m_engine->valueAt(column, row); }

double Sheet::number(int column, int row) const { return m_engine->valueAt(column, row).asNumber(); }

void Sheet::setText(int column, int row, const QString& text)
{
    // Program writes ignore locks and picture cells; only userEdit and user pastes check them.
    m_engine->setText(column, row, text, ChangeSource::Program);
    emitChanges();
}

QString Sheet::formula(int column, int row) const
{
    const auto* c = m_engine->cellAsWritten(column, row);
    return c && c->formula ? c->formula->text : QString();
}

bool Sheet::hasFormula(int column, int row) const
{
    const auto* c = m_engine->cellAsWritten(column, row);
    return c && c->formula;
}

void Sheet::setFormula(int column, int row, const QString& formula, EmptyInputs empty)
{
    m_engine->setFormula(column, row, formula, empty, ChangeSource::Program);
    emitChanges();
}

QString Sheet::columnFormula(int column) const
{
    return column >= 1 && column <= columnCount() ? m_engine->column(column).formula : QString();
}

void Sheet::setColumnFormula(int column, const QString& formula, EmptyInputs empty)
{
    m_engine->setColumnFormula(column, formula, empty);
    emitChanges();
}

void Sheet::clearData(const Block& block)
{
    const Block b = clamp(block);
    if (b.column1 > b.column2 || b.row1 > b.row2)
        return;
    m_engine->clearData(b, ChangeSource::Program);
    emitChanges();
    // formatChanged goes out after the value changes and covers the whole clamped block.
    emit formatChanged(b); // pictures went too
}

// ---- words ------------------------------------------------------------------------

void Sheet::setNamedValue(const QString& word, const CellValue& value)
{
    m_engine->setNamedValue(word, value);
    emitChanges();
}

void Sheet::removeNamedValue(const QString& word)
{
    m_engine->removeNamedValue(word);
    emitChanges();
}

CellValue Sheet::namedValue(const QString& word) const { return m_engine->namedValue(word); }

void Sheet::setNameResolver(NameResolver resolver)
{
    m_engine->setResolver(std::move(resolver));
    emitChanges();
}

// ---- cursor and selection -------------------------------------------------------------

void Sheet::setActiveCell(int column, int row)
{
    // Only raised to at least 1; a cell past the sheet's end is accepted.
    const CellAddress next{std::max(column, 1), std::max(row, 1)};
    if (next == m_active)
        return;
    moveCursor(next, CursorMove::Program);
}

void Sheet::moveCursor(const CellAddress& next, CursorMove how)
{
    m_active = next;
    m_activeMove = how;
    emit activeCellChanged(next.column, next.row);
}

void Sheet::setSelection(const Block& block)
{
    // Normalized but not clipped to the sheet; userSelect clips before calling this.
    const Block b = block.normalized();
    if (b == m_selection)
        return;
    m_selection = b;
    emit selectionChanged(b);
}

// ---- formats ---------------------------------------------------------------------------

QColor Sheet::backColor(int column, int row) const
{
    const auto* c = m_engine->cellAsWritten(column, row);
    return c ? c->lookOrPlain().back : QColor();
}

void Sheet::setBackColor(const Block& block, const QColor& color)
{
    applyLook(block, int(SheetEngine::LookPart::Back), color, 0);
}

// A look laid over a block; views hear of it only when some cell changed.
void Sheet::applyLook(const Block& block, int part, const QColor& colour, int flag)
{
    const Block b = clamp(block);
    if (b.row1 > b.row2 || b.column1 > b.column2)
        return;
    // setLook reports whether any cell actually changed, so an unchanged look emits nothing.
    if (m_engine->setLook(b, SheetEngine::LookPart(part), colour, flag))
        emit formatChanged(b);
}

QColor Sheet::foreColor(int column, int row) const
{
    const auto* c = m_engine->cellAsWritten(column, row);
    return c ? c->lookOrPlain().fore : QColor();
}

void Sheet::setForeColor(const Block& block, const QColor& color)
{
    applyLook(block, int(SheetEngine::LookPart::Fore), color, 0);
}

bool Sheet::isBold(int column, int row) const
{
    const auto* c = m_engine->cellAsWritten(column, row);
    return c && c->lookOrPlain().bold;
}

void Sheet::setBold(const Block& block, bool bold)
{
    applyLook(block, int(SheetEngine::LookPart::Bold), QColor(), bold ? 1 : 0);
}

bool Sheet::isLocked(int column, int row) const
{
    if (!m_engine->inside(column, row))
        return false;
    const auto* c = m_engine->cellAsWritten(column, row);
    // A cell lock that is not negative overrides its column: 1 locks, and other values unlock. A
    // negative lock defers to the column's flag.
    if (c && c->lookOrPlain().lock >= 0)
        return c->look->lock == 1;
    return m_engine->column(column).locked;
}

void Sheet::setLocked(const Block& block, bool locked)
{
    applyLook(block, int(SheetEngine::LookPart::Lock), QColor(), locked ? 1 : 0);
}

bool Sheet::isColumnLocked(int column) const
{
    return column >= 1 && column <= columnCount() && m_engine->column(column).locked;
}

void Sheet::setColumnLocked(int column, bool locked)
{
    if (column < 1 || column > columnCount())
        return;
    m_engine->column(column).locked = locked;
    // Resets every per-cell lock in the column to -1, so the new column setting holds for all
    // rows. Rows whose cells vector does not reach the column have no cell to reset.
    for (int r = 1; r <= rowCount(); ++r) {
        auto& cells = m_engine->row(r).cells;
        if (column <= int(cells.size()) && cells[column - 1].look && cells[column - 1].look->lock != -1)
            cells[column - 1].lookForWrite().lock = -1;
    }
    if (rowCount() > 0)
        emit formatChanged({column, 1, column, rowCount()});
}

// ---- kinds --------------------------------------------------------------------------------

CellKind Sheet::cellKind(int column, int row) const
{
    if (!m_engine->inside(column, row))
        return CellKind::Text;
    const auto* c = m_engine->cellAsWritten(column, row);
    // A picture in the cell wins over the column's kind. Outside the sheet, every cell is Text.
    if (c && !c->lookOrPlain().picture.isEmpty())
        return CellKind::Picture;
    return m_engine->column(column).kind;
}

void Sheet::setColumnKind(int column, CellKind kind)
{
    if (column < 1 || column > columnCount())
        return;
    m_engine->column(column).kind = kind;
    if (rowCount() > 0)
        emit formatChanged({column, 1, column, rowCount()});
}

void Sheet::addComboItem(int column, const QString& item)
{
    if (column < 1 || column > columnCount())
        return;
    // Adding or setting items also makes the column a combo, and setColumnKind announces it with
    // formatChanged. Clearing items keeps the kind and emits nothing.
    m_engine->column(column).items.append(item);
    setColumnKind(column, CellKind::Combo);
}

void Sheet::setComboItems(int column, const QStringList& items)
{
    if (column < 1 || column > columnCount())
        return;
    m_engine->column(column).items = items;
    setColumnKind(column, CellKind::Combo);
}

void Sheet::clearComboItems(int column)
{
    if (column >= 1 && column <= columnCount())
        m_engine->column(column).items.clear();
}

int Sheet::comboItemCount(int column) const { return int(comboItems(column).size()); }

QString Sheet::comboItem(int column, int index) const { return comboItems(column).value(index); }

QStringList Sheet::comboItems(int column) const
{
    return column >= 1 && column <= columnCount() ? m_engine->column(column).items : QStringList();
}

QString Sheet::picture(int column, int row) const
{
    const auto* c = m_engine->cellAsWritten(column, row);
    return c ? c->lookOrPlain().picture : QString();
}

void Sheet::setPicture(int column, int row, const QString& file)
{
    auto* c = m_engine->cellForWrite(column, row);
    // Outside the sheet, or with the same picture file, nothing changes and nothing is emitted.
    if (!c || c->lookOrPlain().picture == file)
        return;
    c->lookForWrite().picture = file;
    emit formatChanged(Block::cell(column, row));
}

// ---- tips ------------------------------------------------------------------------------------

QString Sheet::toolTip(int column, int row) const
{
    if (!m_engine->inside(column, row))
        return {};
    const auto* c = m_engine->cellAsWritten(column, row);
    // A non-empty cell tip wins; otherwise the column's tip is used, which may be empty.
    if (c && !c->lookOrPlain().tip.isEmpty())
        return c->look->tip;
    return m_engine->column(column).tip;
}

void Sheet::setToolTip(int column, int row, const QString& tip)
{
    if (auto* c = m_engine->cellForWrite(column, row))
        c->lookForWrite().tip = tip;
}

void Sheet::setColumnToolTip(int column, const QString& tip)
{
    if (column >= 1 && column <= columnCount())
        m_engine->column(column).tip = tip;
}

void Sheet::setTipStyle(const TipStyle& style)
{
    m_tipStyle = style;
    emit tipStyleChanged();
}

// ---- copy and paste -----------------------------------------------------------------------------

QString Sheet::copyText(const Block& block) const
{
    const Block b = clamp(block);
    QList<QStringList> rows;
    // A clamped block with no rows adds nothing; one with rows but no columns adds empty rows.
    for (int r = b.row1; r <= b.row2; ++r) {
        QStringList row;
        for (int c = b.column1; c <= b.column2; ++c)
            row << text(c, r);
        rows << row;
    }
    return toTabText(rows);
}

PasteReport Sheet::paste(int column, int row, const QString& text, ChangeSource source, bool respectLocks)
{
    PasteReport report;
    const QList<QStringList> rows = fromTabText(text);
    // widest is the longest row, so report.block spans the whole paste, clipped to the sheet.
    // Shorter rows write only their own values and leave the cells to their right as they were.
    int widest = 0;
    for (const QStringList& values : rows)
        widest = std::max(widest, int(values.size()));
    if (rows.isEmpty() || !m_engine->inside(column, row))
        return report;
    report.block = clamp({column, row, column + widest - 1, row + int(rows.size()) - 1});
    for (int i = 0; i < rows.size(); ++i) {
        for (int j = 0; j < rows[i].size(); ++j) {
            const int c = column + j, r = row + i;
            // Each value is counted once: as outside the sheet, as skipped for a lock or picture
            // (only when respectLocks is set), or as written. One emitChanges at the end reports
            // all the writes.
            if (!m_engine->inside(c, r)) {
                ++report.outside;
            } else if (respectLocks && (isLocked(c, r) || cellKind(c, r) == CellKind::Picture)) {
                report.skipped.append({c, r});
            } else {
                m_engine->setText(c, r, rows[i][j], source);
                ++report.written;
            }
        }
    }
    emitChanges();
    return report;
}

PasteReport Sheet::pasteText(int column, int row, const QString& text)
{
    return paste(column, row, text, ChangeSource::Program, false);
}

// ---- the user ------------------------------------------------------------------------------------

bool Sheet::userEdit(int column, int row, const QString& text)
{
    // A locked or picture cell refuses the edit and returns false, with no signal.
    if (!m_engine->inside(column, row) || isLocked(column, row) || cellKind(column, row) == CellKind::Picture)
        return false;
    const QString before = this->text(column, row);
    const bool hadFormula = hasFormula(column, row);
    m_engine->setText(column, row, text, ChangeSource::User);
    emitChanges();
    // The flag is true when the text changed or the cell held a formula, so typing over a formula
    // counts even when the text comes out the same.
    emit editFinished(column, row, before != this->text(column, row) || hadFormula);
    return true;
}

void Sheet::userClick(int column, int row)
{
    if (!m_engine->inside(column, row))
        return;
    emit cellClicked(column, row);
    // cellClicked goes out for every cell inside the sheet, and picture cells also get
    // pictureCellClicked.
    if (cellKind(column, row) == CellKind::Picture)
        emit pictureCellClicked(column, row);
}

bool Sheet::userMoveTo(int column, int row, CursorMove how)
{
    if (!m_engine->inside(column, row))
        return false;
    if (CellAddress{column, row} == m_active)
        return true;
    bool cancel = false;
    // A slot may set cancel to keep the cursor where it is.
    emit leavingCell(m_active.column, m_active.row, column, row, &cancel);
    if (cancel)
        return false;
    // A slot may already have moved the cursor to the target; in that case no second
    // activeCellChanged goes out.
    if (!(CellAddress{column, row} == m_active))
        moveCursor(CellAddress{column, row}, how);
    return true;
}

void Sheet::userRightClick(int column, int row)
{
    if (m_engine->inside(column, row))
        emit cellRightClicked(column, row);
}

void Sheet::userRowHeaderRightClick(int row)
{
    if (row >= 1 && row <= rowCount())
        emit rowHeaderRightClicked(row);
}

void Sheet::userSelect(const Block& block) { setSelection(clamp(block)); }

QString Sheet::userCopy(const Block& block)
{
    const QString text = copyText(block);
    emit copied(clamp(block));
    return text;
}

PasteReport Sheet::userPaste(int column, int row, const QString& text)
{
    // User pastes respect locks and picture cells and are marked as Paste. The same report is also
    // sent in pasted.
    const PasteReport report = paste(column, row, text, ChangeSource::Paste, true);
    emit pasted(report);
    return report;
}

} // namespace cv
