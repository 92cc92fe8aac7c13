#pragma once
// Shows a Sheet in a QTableView and turns what the user does there into the
// Sheet's user actions: typing (through the model), clicks, cursor moves
// (undone when a leavingCell slot cancels them), block selection, right
// clicks on cells and row headers, Ctrl+C / Ctrl+V with the clipboard.
// Keeps the view's hidden rows and columns, current cell and tool tip look
// in step with the sheet. Keys are passed on as signals for the window that
// owns the grid; its focus is the binder's business (the grid is a bound
// control, its cell editor part of it). Tab and Shift+Tab move between
// cells; Ctrl+Tab and Ctrl+Shift+Tab take the focus out of the grid to the
// next or previous control of the window, the open cell's text kept. Each
// move of the cursor tells the sheet how the user made it (CursorMove).
#include "grid/SheetTypes.h"

#include <QObject>
#include <QPointer>

class QTableView;

namespace cv {

class Sheet;
class SheetTableModel;

class SheetViewBinding : public QObject {
    Q_OBJECT
public:
    // Where Enter takes the cursor when the window's own handling of the
    // edit left it where it was: along the row (the next visible, unlocked
    // cell, then the next row's first) or down the column.
    enum class EnterMove { Stay, Right, Down };

    SheetViewBinding(Sheet& sheet, QTableView* view, QObject* parent = nullptr);
    void setEnterMove(EnterMove move) { m_enterMove = move; }

    SheetTableModel* model() const { return m_model; }

signals:
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncHidden();
    void syncCurrent();
    // The current cell follows the sheet's and is scrolled into sight.
    void revealCurrent();
    void applyTipStyle();
    void copy();
    void paste();
    // After Enter: on to the next cell unless the cursor was moved meanwhile.
    void moveOnFrom(int column, int row);
    // Ctrl+Tab: the focus to the next (or previous) control in tab order.
    void leaveGrid(bool forward);

    Sheet& m_sheet;
    QPointer<QTableView> m_view;
    SheetTableModel* m_model;
    bool m_syncing = false;
    EnterMove m_enterMove = EnterMove::Stay;
    // What the user did last in the grid: how the next move of the view's
    // cursor was made.
    CursorMove m_userMove = CursorMove::Click;
};

} // namespace cv
