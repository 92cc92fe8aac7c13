#include "ui/EmpresasView.h"

#include "clients/Empresas.h"
#include "ui/FormBinder.h"
#include "ui_EmpresasView.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace cv {

namespace {
const QString Grid = QStringLiteral("Contacto3");

// Keyboard and focus details of the form's combo boxes, seen before the
// generic binder sees them:
//  - Enter moves to the next control (an editable combo is its own focus
//    chain, so it needs this), but in `Cod` only when the box is not empty;
//  - opening a combo's drop-down list is not leaving it (a site name being
//    typed must not be looked up just because the list opened).
class ComboKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (!combo)
            return false;
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (combo->objectName() == u"Cod" && combo->currentText().isEmpty())
            return true;
        QWidget* next = combo->nextInFocusChain();
        while (next && next != combo
               && (combo->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled()
                   || !next->isVisible()))
            next = next->nextInFocusChain();
        if (next && next != combo)
            next->setFocus(Qt::TabFocusReason);
        return true;
    }
};

// Shows the model's contact texts in the table and sends the user's edits
// to the model, which decides the rows (the grid always ends with an empty one).
void bindContactGrid(Empresas& model, QTableWidget* table)
{
    table->setHorizontalHeaderLabels(ContactTable::headers());
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setDefaultSectionSize(22);

    auto updating = std::make_shared<bool>(false);
    const auto refresh = [&model, table, updating] {
        *updating = true;
        const ContactTable& contacts = model.contacts();
        table->setRowCount(contacts.rowCount());
        for (int row = 1; row <= contacts.rowCount(); ++row) {
            for (int column = 1; column <= ContactTable::Columns; ++column) {
                const QString& text = contacts.text(row, column);
                QTableWidgetItem* item = table->item(row - 1, column - 1);
                if (!item)
                    table->setItem(row - 1, column - 1, new QTableWidgetItem(text));
                else if (item->text() != text)
                    item->setText(text);
            }
        }
        *updating = false;
    };

    QObject::connect(table, &QTableWidget::itemChanged, table, [&model, updating, refresh](QTableWidgetItem* item) {
        if (*updating)
            return;
        try {
            model.userCellEdit(Grid, item->row() + 1, item->column() + 1, item->text());
        } catch (const FormError& error) {
            model.dialogs().message(QString::fromStdString(error.what()), Icon::Error, Buttons::Ok);
            refresh();
        }
    });
    QObject::connect(table, &QTableWidget::cellClicked, table, [&model](int row, int column) {
        try {
            model.userCellClick(Grid, row + 1, column + 1);
        } catch (const FormError&) {
            // A click outside the contact rows does nothing.
        }
    });
    QObject::connect(&model, &FormModel::controlChanged, table, [refresh](const QString& name) {
        if (name == Grid)
            refresh();
    });
    refresh();
}
} // namespace

QWidget* createEmpresasView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::EmpresasView ui;
    ui.setupUi(view);
    // 9750 by 8325 twips.
    view->setFixedSize(650, 555);
    new FormBinder(model, view);
    // Installed after the binder's own filter, so it sees the events first.
    auto* comboKeys = new ComboKeys(view);
    for (QComboBox* combo : view->findChildren<QComboBox*>())
        combo->installEventFilter(comboKeys);
    if (auto* empresas = qobject_cast<Empresas*>(&model))
        bindContactGrid(*empresas, ui.Contacto3);
    return view;
}

} // namespace cv
