/*
 * Builds the element transfer's designed view at a fixed size and binds its widgets by name. When
 * the model is an ImportarE with an Elementos sheet, that grid's mark column is also bound to
 * toggleMark.
 */
#include "ui/ImportarEView.h"

#include "exchange/ImportarE.h"
#include "ui/FormBinder.h"
#include "ui/MarkedElementGrid.h"
#include "ui_ImportarEView.h"

namespace cv {

QWidget* createImportarEView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::ImportarEView ui;
    ui.setupUi(view);
    // 7410 by 6195 twips, a fixed border.
    view->setFixedSize(494, 413);
    new FormBinder(model, view);
    if (auto* transfer = qobject_cast<ImportarE*>(&model))
        if (Sheet* sheet = transfer->gridSheet(QStringLiteral("Elementos")))
            bindMarkedElementGrid(*sheet, ui.Elementos, ImportarE::MarkColumn, [transfer](int row) { transfer->toggleMark(row); });
    return view;
}

} // namespace cv
