#include "ui/Form3View.h"

#include "forms/FormModel.h"
#include "forms/WindowHost.h"
#include "grid/Sheet.h"
#include "ui/FormBinder.h"
#include "ui/SheetViewBinding.h"
#include "ui_Form3View.h"

#include <QCursor>
#include <QHeaderView>
#include <QMenu>

namespace cv {

QWidget* createForm3View(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::Form3View ui;
    ui.setupUi(view);
    if (Sheet* sheet = model.gridSheet(QStringLiteral("Lista"))) {
        new SheetViewBinding(*sheet, ui.Lista, view);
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
    new FormBinder(model, view);
    return view;
}

} // namespace cv
