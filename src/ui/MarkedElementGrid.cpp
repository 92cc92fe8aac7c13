#include "ui/MarkedElementGrid.h"

#include "ui/SheetViewBinding.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace cv {

namespace {
// Keys of the grid, seen before the grid and the binder see them. Any key
// but these goes to the grid (typing "1" opens the cell's editor); while a
// cell is being edited its editor has the keys, not the grid.
class MarkKeys : public QObject {
public:
    MarkKeys(QTableView* table, int markColumn, std::function<void(int row)> toggle)
        : QObject(table), m_table(table), m_markColumn(markColumn), m_toggle(std::move(toggle))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_table || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_table->currentIndex();
        if (!current.isValid())
            return false;
        if (key == Qt::Key_Space && current.column() + 1 == m_markColumn) {
            m_toggle(current.row() + 1);
            return true;
        }
        // Enter past the last row goes on to the next control.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current.row() + 1 < m_table->model()->rowCount()) {
            m_table->setCurrentIndex(current.sibling(current.row() + 1, current.column()));
            return true;
        }
        return false;
    }

private:
    QTableView* m_table;
    int m_markColumn;
    std::function<void(int row)> m_toggle;
};
} // namespace

void bindMarkedElementGrid(Sheet& sheet, QTableView* table, int markColumn, std::function<void(int row)> toggle)
{
    new SheetViewBinding(sheet, table);
    // Typing or F2 edits the mark; a click on it marks, it does not start an edit.
    table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView* header = table->horizontalHeader();
    for (int column = 1; column <= header->count(); ++column)
        header->setSectionResizeMode(column - 1, column == 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    table->verticalHeader()->setDefaultSectionSize(22);
    table->installEventFilter(new MarkKeys(table, markColumn, std::move(toggle)));
}

} // namespace cv
