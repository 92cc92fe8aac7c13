#include "ui/Form3View.h"

#include "barlist/Form3.h"
#include "forms/FormModel.h"
#include "forms/WindowHost.h"
#include "grid/Sheet.h"
#include "ui/FormBinder.h"
#include "ui/RoundedNumberDelegate.h"
#include "ui/SheetViewBinding.h"
#include "ui_Form3View.h"

#include <QCursor>
#include <QHeaderView>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QResizeEvent>
#include <QTableView>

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

// The main window's row pop-up over a grid whose row header was right
// clicked (the model has recorded which rows asked): "Borrar Fila".
void offerRowMenu(FormModel& model)
{
    AppContext& ctx = model.context();
    FormModel* main = ctx.host ? ctx.host->find(QStringLiteral("Pelmaris")) : nullptr;
    if (!main)
        return;
    QMenu menu;
    QAction* remove = menu.addAction(main->control(QStringLiteral("Mbf")).text());
    if (menu.exec(QCursor::pos()) == remove)
        main->userClick(QStringLiteral("Mbf"));
    ctx.popup.clear();
}

// How a grid of items is shown: column widths in pixels, in column order,
// and the columns of quantities and weights (at most two decimals shown).
struct GridLook {
    std::vector<int> widths;
    std::vector<int> numbers;
    bool rowMenu = false;
};

void bindItemGrid(FormModel& model, QTableView* view, const QString& grid, const GridLook& look)
{
    Sheet* sheet = model.gridSheet(grid);
    if (!sheet || !view)
        return;
    new SheetViewBinding(*sheet, view, view);
    view->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < int(look.widths.size()); ++c)
        view->setColumnWidth(c, look.widths[c]);
    auto* rounded = new RoundedNumberDelegate(view);
    for (int column : look.numbers)
        view->setItemDelegateForColumn(column - 1, rounded);
    if (look.rowMenu)
        QObject::connect(sheet, &Sheet::rowHeaderRightClicked, view, [&model](int) { offerRowMenu(model); });
}
} // namespace

// The shape picker: fifteen picture buttons over the editor, shown while
// the model's "Picker" is visible.
QFrame* createPicker(FormModel& model, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("PickerFrame"));
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    auto* layout = new QGridLayout(frame);
    auto* hint = new QLabel(model.control(QStringLiteral("Picker")).text(), frame);
    layout->addWidget(hint, 0, 0, 1, 5);
    std::vector<QToolButton*> pictures;
    for (int i = 0; i < 15; ++i) {
        auto* button = new QToolButton(frame);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(120, 72));
        button->setFixedSize(140, 110);
        const QString name = QStringLiteral("Figura(%1)").arg(i);
        QObject::connect(button, &QToolButton::clicked, frame, [&model, name] { model.userClick(name); });
        layout->addWidget(button, 1 + i / 5, i % 5);
        pictures.push_back(button);
    }
    auto* buttons = new QHBoxLayout;
    for (const char* name : {"Anterior", "Siguiente", "Salir"}) {
        auto* button = new QPushButton(model.control(QString::fromLatin1(name)).text(), frame);
        const QString control = QString::fromLatin1(name);
        QObject::connect(button, &QPushButton::clicked, frame, [&model, control] { model.userClick(control); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons, 4, 0, 1, 5);
    auto refresh = [&model, frame, pictures] {
        frame->setVisible(model.control(QStringLiteral("Picker")).visible());
        for (int i = 0; i < 15; ++i) {
            const QString picture = model.control(QStringLiteral("Figura(%1)").arg(i)).text();
            pictures[i]->setIcon(picture.isEmpty() ? QIcon() : QIcon(picture));
            pictures[i]->setText(model.control(QStringLiteral("NombreFigura(%1)").arg(i)).text());
            pictures[i]->setEnabled(!model.control(QStringLiteral("CodigoFigura(%1)").arg(i)).text().isEmpty());
        }
        frame->adjustSize();
        frame->raise();
    };
    QObject::connect(&model, &FormModel::controlChanged, frame, [refresh](const QString& name) {
        if (name == u"Picker" || name.startsWith(QStringLiteral("Figura(")) || name.startsWith(QStringLiteral("NombreFigura(")))
            refresh();
    });
    refresh();
    frame->move(10, 70);
    return frame;
}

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
    // Stock products and meshes take the bar grid's place; the user's own
    // hooks sit under the dimension grid; the picture strip on the right.
    bindItemGrid(model, ui.AStock, QStringLiteral("AStock"),
                 {{80, 220, 60, 70, 70, 80, 60}, {StockGrid::Quantity, StockGrid::UnitWeight, StockGrid::LineWeight}, true});
    bindItemGrid(model, ui.Mallas, QStringLiteral("Mallas"),
                 {{70, 160, 55, 55, 55, 45, 55, 55, 55, 45},
                  {MeshGrid::Length, MeshGrid::Width, MeshGrid::Area, MeshGrid::Quantity, MeshGrid::UnitWeight, MeshGrid::LineWeight},
                  true});
    bindItemGrid(model, ui.MGanchoP, QStringLiteral("MGanchoP"), {{90, 100}, {2}, false});
    if (Sheet* strip = model.gridSheet(QStringLiteral("FigurasKorvel"))) {
        new SheetViewBinding(*strip, ui.FigurasKorvel, view);
        // A picture is clicked, never selected.
        ui.FigurasKorvel->setSelectionMode(QAbstractItemView::NoSelection);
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
    if (model.has(QStringLiteral("Picker")))
        createPicker(model, view);
    new FormBinder(model, view);
    return view;
}

} // namespace cv
