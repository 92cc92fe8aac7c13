#include "ui/ImportarEView.h"

#include "exchange/ImportarE.h"
#include "grid/Sheet.h"
#include "ui/FormBinder.h"
#include "ui/SheetViewBinding.h"
#include "ui_ImportarEView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace cv {

namespace {

// Space on a mark cell marks or unmarks its element, as a click does; Enter
// moves down a row. Any other key goes to the grid ("1" opens the editor).
class MarkKeys : public QObject {
public:
    MarkKeys(ImportarE& model, QTableView* table) : QObject(table), m_model(model), m_table(table) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_table || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_table->currentIndex();
        if (!current.isValid())
            return false;
        if (key == Qt::Key_Space && current.column() + 1 == ImportarE::MarkColumn) {
            m_model.toggleMark(current.row() + 1);
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current.row() + 1 < m_table->model()->rowCount()) {
            m_table->setCurrentIndex(current.sibling(current.row() + 1, current.column()));
            return true;
        }
        return false;
    }

private:
    ImportarE& m_model;
    QTableView* m_table;
};

} // namespace

QWidget* createImportarEView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::ImportarEView ui;
    ui.setupUi(view);
    // 7410 by 6195 twips, a fixed border.
    view->setFixedSize(494, 413);
    new FormBinder(model, view);
    if (auto* transfer = qobject_cast<ImportarE*>(&model)) {
        if (Sheet* sheet = transfer->gridSheet(QStringLiteral("Elementos"))) {
            QTableView* table = ui.Elementos;
            new SheetViewBinding(*sheet, table);
            // Typing or F2 edits the mark; a click on it marks, it does not start an edit.
            table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
            table->setSelectionMode(QAbstractItemView::SingleSelection);
            table->horizontalHeader()->setSectionResizeMode(ImportarE::ElementColumn - 1, QHeaderView::Stretch);
            table->horizontalHeader()->setSectionResizeMode(ImportarE::NumberColumn - 1, QHeaderView::ResizeToContents);
            table->horizontalHeader()->setSectionResizeMode(ImportarE::MarkColumn - 1, QHeaderView::ResizeToContents);
            table->verticalHeader()->setDefaultSectionSize(22);
            table->installEventFilter(new MarkKeys(*transfer, table));
        }
    }
    return view;
}

} // namespace cv
