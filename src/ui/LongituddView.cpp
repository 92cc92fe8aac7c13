/*
 * Builds the calculator's designed layout, restores its control array names, applies the Longitudd
 * geometry, and only then lets the binder match widgets by name.
 */
#include "ui/LongituddView.h"

#include "aids/Longitudd.h"
#include "ui/AidViewSupport.h"
#include "ui/FormBinder.h"
#include "ui_LongituddView.h"


namespace cv {

QWidget* createLongituddView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::LongituddView ui;
    ui.setupUi(view);
    restoreControlArrayNames(view);
    applyAidGeometry(view, Longitudd::Geometry);
    new FormBinder(model, view);
    return view;
}

} // namespace cv
