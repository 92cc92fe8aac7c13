#include "ui/FReportesView.h"

#include "grid/Sheet.h"
#include "reports/FReportes.h"
#include "ui/FormBinder.h"
#include "ui/SheetViewBinding.h"
#include "ui_FReportesView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace cv {

namespace {
// Keys of the element grid, seen before the grid and the binder see them:
// Space on a mark cell chooses or unchooses its element, as a click does;
// Enter moves down a row, and past the last row on to the next control.
// Any other key goes to the grid (typing "1" opens the cell's editor).
class GridKeys : public QObject {
public:
    GridKeys(FReportes& model, QTableView* table) : QObject(table), m_model(model), m_table(table) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While a cell is being edited its editor has the keys, not the grid.
        if (watched != m_table || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_table->currentIndex();
        if (!current.isValid())
            return false;
        if (key == Qt::Key_Space && current.column() + 1 == FReportes::MarkColumn) {
            m_model.toggleChoice(current.row() + 1);
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current.row() + 1 < m_table->model()->rowCount()) {
            m_table->setCurrentIndex(current.sibling(current.row() + 1, current.column()));
            return true;
        }
        return false;
    }

private:
    FReportes& m_model;
    QTableView* m_table;
};

void bindElementGrid(FReportes& model, QTableView* table)
{
    Sheet* sheet = model.gridSheet(QStringLiteral("Elementos"));
    if (!sheet)
        return;
    new SheetViewBinding(*sheet, table);
    // Typing or F2 edits the mark; a click on it is a choice, not the start of an edit.
    table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(FReportes::ElementColumn - 1, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(FReportes::NumberColumn - 1, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(FReportes::MarkColumn - 1, QHeaderView::ResizeToContents);
    table->verticalHeader()->setDefaultSectionSize(22);
    table->installEventFilter(new GridKeys(model, table));
}
} // namespace

QWidget* createFReportesView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::FReportesView ui;
    ui.setupUi(view);
    view->setMinimumSize(560, 500);
    view->resize(620, 560);
    new FormBinder(model, view);
    if (auto* reports = qobject_cast<FReportes*>(&model))
        bindElementGrid(*reports, ui.Elementos);
    return view;
}

} // namespace cv
