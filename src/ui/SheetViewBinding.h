#pragma once
// Shows a Sheet in a QTableView and turns what the user does there into the
// Sheet's user actions: typing (through the model), clicks, cursor moves
// (undone when a leavingCell slot cancels them), block selection, right
// clicks on cells and row headers, Ctrl+C / Ctrl+V with the clipboard.
// Keeps the view's hidden rows and columns, current cell and tool tip look
// in step with the sheet. Keys and focus changes are passed on as signals
// for the window that owns the grid.
#include <QObject>
#include <QPointer>

class QTableView;

namespace cv {

class Sheet;
class SheetTableModel;

class SheetViewBinding : public QObject {
    Q_OBJECT
public:
    SheetViewBinding(Sheet& sheet, QTableView* view, QObject* parent = nullptr);

    SheetTableModel* model() const { return m_model; }

signals:
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    void focusGained();
    void focusLost();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncHidden();
    void syncCurrent();
    void applyTipStyle();
    void copy();
    void paste();

    Sheet& m_sheet;
    QPointer<QTableView> m_view;
    SheetTableModel* m_model;
    bool m_syncing = false;
};

} // namespace cv
