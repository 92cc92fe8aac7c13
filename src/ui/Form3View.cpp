#include "ui/Form3View.h"

#include "barlist/Form3.h"
#include "forms/FormModel.h"
#include "forms/WindowHost.h"
#include "grid/Sheet.h"
#include "ui/FormBinder.h"
#include "ui/SheetViewBinding.h"
#include "ui_Form3View.h"

#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QResizeEvent>

namespace cv {

namespace {
// The number of bar rows a reset gives follows the window's height.
class HeightFollower : public QObject {
public:
    HeightFollower(Form3& editor, QObject* parent) : QObject(parent), m_editor(editor) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const int pixels = static_cast<QResizeEvent*>(event)->size().height();
            const int twipsPerPixel = 1440 / std::max(1, static_cast<QWidget*>(watched)->logicalDpiY());
            m_editor.setWindowHeight(pixels * twipsPerPixel);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Form3& m_editor;
};
} // namespace

QWidget* createForm3View(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::Form3View ui;
    ui.setupUi(view);
    auto* editor = qobject_cast<Form3*>(&model);
    if (Sheet* sheet = model.gridSheet(QStringLiteral("Lista"))) {
        auto* binding = new SheetViewBinding(*sheet, ui.Lista, view);
        if (editor) {
            QObject::connect(binding, &SheetViewBinding::focusLost, editor, [editor] { editor->barGridFocus(false); });
            QObject::connect(binding, &SheetViewBinding::focusGained, editor, [editor] { editor->barGridFocus(true); });
        }
        ui.Lista->verticalHeader()->setDefaultSectionSize(20);
        // The row pop-up: the grid has recorded which rows asked; the main
        // window's "Borrar Fila" deletes them.
        QObject::connect(sheet, &Sheet::rowHeaderRightClicked, view, [&model](int) {
            AppContext& ctx = model.context();
            FormModel* main = ctx.host ? ctx.host->find(QStringLiteral("Pelmaris")) : nullptr;
            if (!main)
                return;
            QMenu menu;
            QAction* remove = menu.addAction(main->control(QStringLiteral("Mbf")).text());
            if (menu.exec(QCursor::pos()) == remove)
                main->userClick(QStringLiteral("Mbf"));
            ctx.popup.clear();
        });
    }
    if (Sheet* dims = model.gridSheet(QStringLiteral("Medidas"))) {
        auto* binding = new SheetViewBinding(*dims, ui.Medidas, view);
        ui.Medidas->verticalHeader()->setDefaultSectionSize(20);
        QObject::connect(binding, &SheetViewBinding::keyPressed, view, [&model](int key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                model.userKey(QStringLiteral("Medidas"), QStringLiteral("Enter"));
        });
        QObject::connect(binding, &SheetViewBinding::focusLost, view,
                         [&model] { model.userLeave(QStringLiteral("Medidas")); });
    }
    if (editor) {
        view->installEventFilter(new HeightFollower(*editor, view));
        // The sector's caption goes with its box.
        QLabel* sectorCaption = ui.lFrente;
        QObject::connect(editor, &FormModel::controlChanged, sectorCaption, [editor, sectorCaption](const QString& name) {
            if (name == u"FFRente")
                sectorCaption->setVisible(editor->control(name).visible());
        });
    }
    new FormBinder(model, view);
    return view;
}

} // namespace cv
