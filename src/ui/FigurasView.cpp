/*
 * Builds the shape editor window from its designed form. With a Figuras model, a sketch canvas
 * fills Picture1, the segment grid is shown through its sheet, and the scroll bars' ranges follow
 * the sketch. The chain buttons get their pictures, the window is sized, and the binder comes
 * last.
 */
#include "ui/FigurasView.h"

#include "shapes/Figuras.h"
#include "ui/ChainButtonIcons.h"
#include "ui/FormBinder.h"
#include "ui/SheetDelegates.h"
#include "ui/SheetViewBinding.h"
#include "ui/SketchCanvas.h"
#include "ui_FigurasView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace cv {

namespace {

void showSegmentGrid(Figuras& figuras, QTableView* table)
{
    // Parented to the table, the binding goes away with it.
    new SheetViewBinding(figuras.grid().sheet(), table, table);
    // A changed value redraws the sketch, which may warn about the length.
    if (auto* delegate = qobject_cast<SheetItemDelegate*>(table->itemDelegate()))
        delegate->setCommitAfterClose(true);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->verticalHeader()->setMinimumWidth(24);
    const int widths[] = {70, 60, 70};
    for (int column = 0; column < 3; ++column)
        table->setColumnWidth(column, widths[column]);
    table->horizontalHeader()->setStretchLastSection(true);
}

// The bars' ranges follow the canvas' size, which only the sketch knows;
// their values are the model's controls, kept by the binder.
void followCanvasSize(Figuras& figuras, QScrollBar* horizontal, QScrollBar* vertical)
{
    const auto update = [&figuras, horizontal, vertical] {
        const ShapeSketch& sketch = figuras.sketch();
        // The same steps for both bars, each paired with its own maximum and scroll position from
        // the sketch.
        for (auto [bar, maximum, value] : {std::tuple{horizontal, sketch.horizontalMaximum(), sketch.horizontalScroll()},
                                           std::tuple{vertical, sketch.verticalMaximum(), sketch.verticalScroll()}}) {
            // Without the blocker, setting the range or value would emit valueChanged, and the
            // binder would send that number to the model as a user's move.
            const QSignalBlocker quiet(bar);
            bar->setRange(0, maximum);
            bar->setValue(value);
        }
    };
    // The connection lives as long as the horizontal bar; both bars are updated on every drawing
    // change.
    QObject::connect(&figuras, &Figuras::drawingChanged, horizontal, update);
    update();
}

} // namespace

QWidget* createFigurasView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    Ui::FigurasView ui;
    ui.setupUi(view);
    if (auto* figuras = qobject_cast<Figuras*>(&model)) {
        auto* holder = new QVBoxLayout(ui.Picture1);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(new SketchCanvas(*figuras, ui.Picture1));
        showSegmentGrid(*figuras, ui.FGrafica);
        followCanvasSize(*figuras, ui.HScroll1, ui.VScroll1);
    }
    // Each chain button found by name gets an icon drawn at its own icon width.
    for (const ChainButton& button : chainButtons())
        if (auto* tool = view->findChild<QToolButton*>(button.name))
            tool->setIcon(chainButtonIcon(button, tool->iconSize().width()));
    // 11670 by 7905 twips, larger only when the fonts ask for it.
    view->resize(view->sizeHint().expandedTo(QSize(778, 527)));
    // The binder's constructor refreshes every control, so the widgets show the model's state once
    // this returns.
    new FormBinder(model, view);
    return view;
}

} // namespace cv
