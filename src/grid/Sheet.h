#pragma once
// Sheet: the spreadsheet grid behind every grid of the program (the bar grid
// `Lista`, the dimension grid `Medidas`, `AStock`, `Mallas`, ...). It holds
// cells, formulas and cell formats, and reports what happens to them through
// signals; it has no widget. A QTableView shows it through SheetTableModel
// (grid/SheetTableModel.h) and ui/SheetViewBinding.h; tests and scripted
// sessions use it directly.
//
// ADDRESSING. Columns and rows count from 1 and every call takes the column
// first, then the row: text(12, 2) is cell (12, 2), column L of row 2, as
// the grids' cells are named throughout. (FormModel's userCellEdit and the
// script command "cell Lista ROW COL" take the row first: swap when passing
// on.) Reading outside the sheet gives "", writing outside it does nothing.
//
// CONTENTS. A cell holds a text (setText) or a formula (setFormula). text()
// returns what the cell shows: its text, or its formula's computed value
// (numbers without trailing zeros: "12.5", "3"; errors as "#DIV/0!" ...).
// formula() returns the formula as written (rows moved after inserts and
// deletes). hasText() is true when text() is not empty.
//
// FORMULAS (grid/Formula.h has the grammar). Spreadsheet syntax with an
// optional leading "=": numbers with a period, + - * /, unary minus,
// parentheses; references "F3", "k12" (any case), "F#" = column F of the
// formula's own row; ranges "K1:K1000"; Sum(...) in any letter case, over
// numbers, references and ranges. In arithmetic an empty cell counts as 0
// and a text that is a number ("12", "0.5") as its number; other text is
// #VALUE!. A formula that cannot be evaluated shows an error instead:
//   #ERROR  syntax         #NAME?  unknown function or word
//   #REF!   bad reference  #DIV/0! division by zero
//   #VALUE! text in arithmetic, or a range outside Sum
//   #CIRC!  circular reference      #NUM!  not a finite number
// Errors flow into the formulas that read them. A range may reach past the
// last row (K1:K1000 on a 20-row grid): those cells are empty.
// EmptyInputs::GiveEmpty makes a formula show nothing while any single cell
// it reads is empty (so an unfilled row's weight columns stay blank).
//
// WORDS IN FORMULAS. A word that is not a reference nor a function, such as
// "Valor", is a named value: setNamedValue("Valor", 350) defines it (any
// letter case) and the formulas using it recompute when it changes; an
// undefined word shows #NAME?. A NameResolver (setNameResolver) may instead
// map a word to a cell, e.g. "Largo" -> (3, 7); it is asked when a formula is
// read, and setting it re-reads every formula. In the dimension grid the
// value of line n is column C (3) of row n, so "C3" is already "the value of
// line 3" and "Sum(D1:D20)" adds the contributions of lines 1 to 20.
//
// RECALCULATION. A formula follows the cells it reads: after an edit only
// the formulas downstream of the edited cell are evaluated, in dependency
// order; Sum ranges keep running totals, so editing one row of a 1000-row
// grid updates its column Sum in O(1). Inserting or deleting rows moves
// every formula's references and re-evaluates the formulas whose references
// moved, the Sums, and what reads them.
//
// COLUMN FORMULAS. setColumnFormula(11, "J#*G#") gives every row of column
// 11 that formula, rows added later included. A cell of that column may be
// given a text or formula of its own; emptying it (setText "", clearData)
// brings the column formula back. An empty pattern removes it.
//
// ROWS. rowCount/setRowCount (shrinking drops the last rows; references to
// them are kept and read empty), insertRows/deleteRows (references move like
// in a spreadsheet: a reference to a deleted row becomes #REF!, a range
// narrows or widens, "#" keeps meaning the own row; inserting at
// rowCount()+1 appends and moves nothing), setRowHidden.
//
// CURSOR AND BLOCKS. activeCell/setActiveCell; selection()/setSelection()
// with selectionFirstRow/LastRow. Both keep their numbers across row
// inserts and deletes, pulled back inside the sheet when it shrinks. Block
// operations: clearData (texts, formulas and pictures; formats stay),
// setBackColor, setForeColor, setBold, setLocked. Locked cells refuse user
// edits and pastes; the program still writes them. Column defaults:
// setColumnLocked, setColumnKind, combo items, column tool tip, header
// caption, hidden columns. Formats and locks move with their rows.
//
// USER ACTIONS AND EVENTS. A view (or a script) reports what the user does
// through the user...() calls; the sheet acts and emits the signals below.
// cellChanged tells who changed the cell (ChangeSource::User, Paste,
// Program or Recalc) and comes only when what the cell shows changed; it is
// emitted after the whole operation (recalculation included) is complete,
// so slots read settled values and may edit the sheet. leavingCell may
// cancel a user's move of the cursor; setActiveCell (the program) only
// emits activeCellChanged. activeCellMove tells a slot of activeCellChanged
// how the cursor got there (a cell that offers help when it is clicked need
// not offer it to the keys passing through). Keys and focus belong to the view: see
// ui/SheetViewBinding.
//
// COPY AND PASTE. copyText(block) gives tab-separated lines (formula cells
// as their values); userPaste(column, row, text) writes such text from that
// cell on, leaves locked and picture cells as they were, never creates
// formulas, and returns (and emits with pasted()) a PasteReport.
#include "grid/CellValue.h"
#include "grid/Formula.h"
#include "grid/SheetTypes.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace cv {

class SheetEngine;

class Sheet : public QObject {
    Q_OBJECT
public:
    explicit Sheet(int columnCount = 0, int rowCount = 0, QObject* parent = nullptr);
    ~Sheet() override;

    // ---- size and rows
    int columnCount() const;
    void setColumnCount(int count);
    int rowCount() const;
    void setRowCount(int count);
    void insertRows(int row, int count = 1);
    void deleteRows(int row, int count = 1);
    bool isRowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    bool isColumnHidden(int column) const;
    void setColumnHidden(int column, bool hidden);
    QString columnHeader(int column) const; // its caption, or its letters
    void setColumnHeader(int column, const QString& caption);

    // ---- contents
    QString text(int column, int row) const;
    // The cell's text as the sheet holds it, read on the spot (compared,
    // bound, parsed): it lasts until the sheet is next written, as a write
    // may move the row's cells.
    const QString& heldText(int column, int row) const;
    bool hasText(int column, int row) const { return !heldValue(column, row).isEmpty(); }
    CellValue value(int column, int row) const;
    // The cell's value as the sheet holds it (as heldText: read on the spot).
    const CellValue& heldValue(int column, int row) const;
    // The number the cell shows; 0 when empty, not a number or an error.
    double number(int column, int row) const;
    void setText(int column, int row, const QString& text);
    QString formula(int column, int row) const;
    bool hasFormula(int column, int row) const;
    void setFormula(int column, int row, const QString& formula, EmptyInputs empty = EmptyInputs::AsZero);
    QString columnFormula(int column) const;
    void setColumnFormula(int column, const QString& formula, EmptyInputs empty = EmptyInputs::AsZero);
    void clearData(const Block& block);
    // Every row and column of the sheet, as a block.
    Block wholeSheet() const { return {1, 1, columnCount(), rowCount()}; }
    Block wholeRows(int firstRow, int lastRow) const { return {1, firstRow, columnCount(), lastRow}; }

    // ---- many cells at once
    // Between beginBulkWrite and endBulkWrite (nested pairs count as one),
    // what the program writes (texts, formulas, rows appended) is recomputed
    // once, at the end, and reported as one cellsChanged over the rows the
    // changed cells lie in instead of a cellChanged for each: loading
    // thousands of stored rows costs what writing them costs. Values that
    // formulas show are settled only at the end. See SheetBulkWrite.
    void beginBulkWrite();
    void endBulkWrite();
    // Between these (nested pairs count as one) writes are recomputed when
    // a formula's cell is read, or at the end, not after each write: for the
    // handling of one edit, which writes many cells and reads few results.
    // Every value read is current. See SheetRecalculateOnRead.
    void beginRecalculateOnRead();
    void endRecalculateOnRead();
    // The texts of cells of one row, each written as setText writes it (an
    // empty text empties the cell, or gives it back its column's formula),
    // as part of a bulk write (one of its own when none is open): a long
    // list loads at the cost of its values, not of a setText for each.
    void setRowTexts(int row, std::span<const CellText> texts);

    // ---- words in formulas
    void setNamedValue(const QString& word, const CellValue& value);
    void setNamedValue(const QString& word, double value) { setNamedValue(word, CellValue::number(value)); }
    void removeNamedValue(const QString& word);
    CellValue namedValue(const QString& word) const;
    void setNameResolver(NameResolver resolver);

    // ---- cursor and selection
    CellAddress activeCell() const { return m_active; }
    int activeColumn() const { return m_active.column; }
    int activeRow() const { return m_active.row; }
    void setActiveCell(int column, int row); // no leavingCell: the program moves
    CursorMove activeCellMove() const { return m_activeMove; }
    // Asks the views to bring the active cell into sight, scrolled there
    // even when the cursor already stood on it (a grid started afresh).
    void revealActiveCell() { emit activeCellRevealed(m_active.column, m_active.row); }
    Block selection() const { return m_selection; }
    void setSelection(const Block& block);
    int selectionFirstRow() const { return m_selection.normalized().row1; }
    int selectionLastRow() const { return m_selection.normalized().row2; }

    // ---- formats
    QColor backColor(int column, int row) const; // invalid: the view's default
    void setBackColor(const Block& block, const QColor& color);
    QColor foreColor(int column, int row) const;
    void setForeColor(const Block& block, const QColor& color);
    bool isBold(int column, int row) const;
    void setBold(const Block& block, bool bold);
    bool isLocked(int column, int row) const;
    void setLocked(const Block& block, bool locked);
    bool isColumnLocked(int column) const;
    // The column's default; cells locked or unlocked one by one follow it again.
    void setColumnLocked(int column, bool locked);

    // ---- cell kinds
    CellKind cellKind(int column, int row) const; // Picture when the cell has a picture
    void setColumnKind(int column, CellKind kind);
    void addComboItem(int column, const QString& item); // the column becomes a combo column
    void setComboItems(int column, const QStringList& items);
    void clearComboItems(int column);
    int comboItemCount(int column) const;
    QString comboItem(int column, int index) const; // from 0; "" outside the list
    QStringList comboItems(int column) const;
    QString picture(int column, int row) const;
    void setPicture(int column, int row, const QString& file); // "" removes it

    // ---- tool tips
    QString toolTip(int column, int row) const; // the cell's own, else its column's
    void setToolTip(int column, int row, const QString& tip);
    void setColumnToolTip(int column, const QString& tip);
    TipStyle tipStyle() const { return m_tipStyle; }
    void setTipStyle(const TipStyle& style);

    // ---- one column's changes
    // Called with the row of every change of the column's cells, just before
    // cellChanged reports it. The grids' own bookkeeping follows one column
    // each: a direct call costs a fraction of a signal's, and a typed row
    // changes a hundred cells.
    void watchColumn(int column, std::function<void(int row)> changed);

    // ---- copy and paste
    QString copyText(const Block& block) const;
    // Writes tab-separated text from (column, row) on, as the program.
    PasteReport pasteText(int column, int row, const QString& text);

    // ---- what the user does (from a view or a script)
    // Typing into a cell: refused (false) for locked and picture cells and
    // outside the sheet. Emits cellChanged (User) when the text changed, then
    // editFinished. Typed text is always text, never a formula.
    bool userEdit(int column, int row, const QString& text);
    void userClick(int column, int row);          // cellClicked (+ pictureCellClicked)
    bool userMoveTo(int column, int row, CursorMove how = CursorMove::Click); // leavingCell; false when cancelled
    void userRightClick(int column, int row);     // cellRightClicked
    void userRowHeaderRightClick(int row);        // rowHeaderRightClicked
    void userSelect(const Block& block);          // selection + selectionChanged
    QString userCopy(const Block& block);         // copyText + copied
    PasteReport userPaste(int column, int row, const QString& text); // Paste source + pasted

signals:
    void cellChanged(int column, int row, cv::ChangeSource source);
    // The cells of a bulk write (and the formulas they fed) within this block changed.
    void cellsChanged(const cv::Block& block);
    void editFinished(int column, int row, bool changed);
    void cellClicked(int column, int row);
    void pictureCellClicked(int column, int row);
    // The user is moving the cursor; set *cancel to keep it where it is.
    void leavingCell(int column, int row, int newColumn, int newRow, bool* cancel);
    void activeCellChanged(int column, int row);
    void activeCellRevealed(int column, int row);
    void cellRightClicked(int column, int row);
    void rowHeaderRightClicked(int row);
    void selectionChanged(const cv::Block& block);
    void copied(const cv::Block& block);
    void pasted(const cv::PasteReport& report);

    // For views: formats, kinds, pictures or tips of a block changed.
    void formatChanged(const cv::Block& block);
    void rowsAboutToBeInserted(int first, int count);
    void rowsInserted(int first, int count);
    void rowsAboutToBeRemoved(int first, int count);
    void rowsRemoved(int first, int count);
    void rowHiddenChanged(int row, bool hidden);
    void columnsAboutToChange();
    void columnsChanged(); // count, captions or hidden columns
    void tipStyleChanged();

private:
    Block clamp(const Block& block) const;
    void emitChanges();
    void emitChange(const CellChange& change);
    void applyLook(const Block& block, int part, const QColor& colour, int flag);
    void keepCursorInside();
    void moveCursor(const CellAddress& next, CursorMove how);
    PasteReport paste(int column, int row, const QString& text, ChangeSource source, bool respectLocks);

    std::unique_ptr<SheetEngine> m_engine;
    std::vector<std::vector<CellChange>> m_spareChanges; // emptied buffers, kept for their room
    std::vector<std::pair<int, std::function<void(int)>>> m_columnWatches;
    int m_bulk = 0;
    CellAddress m_active{1, 1};
    CursorMove m_activeMove = CursorMove::Program;
    Block m_selection{1, 1, 1, 1};
    TipStyle m_tipStyle;
};

// Recomputing on read for as long as it lives.
class SheetRecalculateOnRead {
public:
    explicit SheetRecalculateOnRead(Sheet& sheet) : m_sheet(sheet) { m_sheet.beginRecalculateOnRead(); }
    ~SheetRecalculateOnRead() { m_sheet.endRecalculateOnRead(); }
    SheetRecalculateOnRead(const SheetRecalculateOnRead&) = delete;
    SheetRecalculateOnRead& operator=(const SheetRecalculateOnRead&) = delete;

private:
    Sheet& m_sheet;
};

// A bulk write for as long as it lives.
class SheetBulkWrite {
public:
    explicit SheetBulkWrite(Sheet& sheet) : m_sheet(sheet) { m_sheet.beginBulkWrite(); }
    ~SheetBulkWrite() { m_sheet.endBulkWrite(); }
    SheetBulkWrite(const SheetBulkWrite&) = delete;
    SheetBulkWrite& operator=(const SheetBulkWrite&) = delete;

private:
    Sheet& m_sheet;
};

} // namespace cv
