/*
 * Builds the report dialog from its designed form, at least 560 by 500 pixels, and binds its
 * controls; with a FReportes model whose "Elementos" sheet exists, binds that grid with its mark
 * column and a callback toggling the row's mark.
 */
#include "ui/FReportesView.h"

#include "reports/FReportes.h"
#include "ui/FormBinder.h"
#include "ui/MarkedElementGrid.h"
#include "ui_FReportesView.h"

namespace cv {

QWidget* createFReportesView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::FReportesView ui;
    ui.setupUi(view);
    view->setMinimumSize(560, 500);
    view->resize(620, 560);
    new FormBinder(model, view);
    if (auto* reports = qobject_cast<FReportes*>(&model))
        if (Sheet* sheet = reports->gridSheet(QStringLiteral("Elementos")))
            bindMarkedElementGrid(*sheet, ui.Elementos, FReportes::MarkColumn, [reports](int row) { reports->toggleMark(row); });
    return view;
}

} // namespace cv
