#include "ui/Form3View.h"

#include "barlist/Form3.h"
#include "forms/FormModel.h"
#include "forms/WindowHost.h"
#include "grid/Sheet.h"
#include "shapes/EditorRowShape.h"
#include "ui/FormBinder.h"
#include "ui/ModelEvents.h"
#include "ui/SheetViewBinding.h"
#include "ui/ShapePicture.h"
#include "ui_Form3View.h"

#include <algorithm>
#include <QCursor>
#include <QHeaderView>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QResizeEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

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

// The main window's row pop-up ("Borrar Fila") over a grid whose row
// header was right clicked; the model has recorded which rows asked. Queued:
// the menu opens once the right click's handling is over.
void offerRowMenu(FormModel& model, QWidget* view)
{
    QTimer::singleShot(0, view, [&model, view] {
        if (auto* menu = view->window()->findChild<QMenu*>(QStringLiteral("FGrillas")))
            menu->exec(QCursor::pos());
        model.context().popup.clear();
    });
}

// The widest a column grows for the entries of its list.
constexpr int MaxListColumnWidth = 360;

// How a grid of items is shown: column widths in pixels, in column order.
struct GridLook {
    std::vector<int> widths;
    bool rowMenu = false;
};

void bindItemGrid(FormModel& model, QTableView* view, const QString& grid, const GridLook& look)
{
    Sheet* sheet = model.gridSheet(grid);
    if (!sheet || !view)
        return;
    view->verticalHeader()->setDefaultSectionSize(20);
    // The binding gives the view its model, which resets the column widths:
    // they are set after it.
    auto* binding = new SheetViewBinding(*sheet, view, view);
    for (int c = 0; c < int(look.widths.size()); ++c) {
        // A column chosen from a catalogue list is wide enough for its longest
        // entry (a mesh's code and description), within reason.
        int width = look.widths[c];
        for (const QString& entry : sheet->comboItems(c + 1))
            width = std::max(width, std::min(MaxListColumnWidth, view->fontMetrics().horizontalAdvance(entry) + 28));
        view->setColumnWidth(c, width);
    }
    binding->setEnterMove(SheetViewBinding::EnterMove::Right);
    if (look.rowMenu)
        QObject::connect(sheet, &Sheet::rowHeaderRightClicked, view, [&model, view](int) { offerRowMenu(model, view); });
}
} // namespace

// The picture frame draws the shape of the row it stands for with the row's
// values, and draws it again as they change. Queued: a typed value changes
// many cells at once, and the drawing needs only their last state.
static void followRowShape(Form3& editor, ShapePicture* picture)
{
    auto* pending = new QTimer(picture);
    pending->setSingleShot(true);
    pending->setInterval(0);
    QObject::connect(pending, &QTimer::timeout, picture, [&editor, picture] {
        const int row = editor.session().shapeRow();
        picture->setShape(row > 0 ? editorRowShape(editor.session(), row) : std::nullopt);
    });
    const auto redraw = [pending] { pending->start(); };
    QObject::connect(&editor, &Form3::rowShapeChanged, pending, redraw);
    QObject::connect(&editor.bars().sheet(), &Sheet::cellChanged, pending, [&editor, pending](int, int row, ChangeSource) {
        if (row == editor.session().shapeRow())
            pending->start();
    });
    QObject::connect(&editor.dims().sheet(), &Sheet::cellChanged, pending, redraw);
}

// The shape picker: fifteen picture buttons over the editor, shown while
// the model's "Picker" is visible.
// Beside the bar grid: right of the shape column of the row being filled,
// at the height of the window's top, so that the row stays in sight; under
// that row when the window is too narrow for both side by side.
QPoint besideBars(const QFrame& picker, const QTableView& bars)
{
    const QWidget* window = picker.parentWidget();
    const int row = std::max(bars.currentIndex().row(), 0);
    const QRect cell = bars.visualRect(bars.model()->index(row, BarGrid::ShapeName - 1));
    const QPoint corner = bars.viewport()->mapTo(window, cell.topLeft());
    const int right = corner.x() + cell.width() + 4;
    if (right + picker.width() <= window->width())
        return QPoint(right, 33);
    return QPoint(std::max(0, window->width() - picker.width()), corner.y() + cell.height() + 2);
}

QFrame* createPicker(FormModel& model, QWidget* parent, const QTableView* bars)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("PickerFrame"));
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    auto* layout = new QGridLayout(frame);
    auto* hint = new QLabel(model.control(QStringLiteral("Picker")).text(), frame);
    layout->addWidget(hint, 0, 0, 1, 5);
    std::vector<QToolButton*> pictures;
    std::vector<QLabel*> names;
    for (int i = 0; i < 15; ++i) {
        // Each slot: the shape's name above its picture, the name wrapped
        // between words rather than cut.
        auto* slot = new QWidget(frame);
        auto* slotLayout = new QVBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        slotLayout->setSpacing(2);
        auto* name = new QLabel(slot);
        name->setObjectName(QStringLiteral("NombreFigura(%1)").arg(i));
        name->setWordWrap(true);
        name->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        name->setFixedSize(140, 34);
        auto* button = new QToolButton(slot);
        button->setObjectName(QStringLiteral("Figura(%1)").arg(i));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(120, 72));
        button->setFixedSize(140, 84);
        const QString control = QStringLiteral("Figura(%1)").arg(i);
        QObject::connect(button, &QToolButton::clicked, frame, [&model, control] {
            ModelEventScope scope;
            model.userClick(control);
        });
        slotLayout->addWidget(name);
        slotLayout->addWidget(button);
        layout->addWidget(slot, 1 + i / 5, i % 5);
        pictures.push_back(button);
        names.push_back(name);
    }
    auto* buttons = new QHBoxLayout;
    for (const char* name : {"Anterior", "Siguiente", "Salir"}) {
        auto* button = new QPushButton(model.control(QString::fromLatin1(name)).text(), frame);
        const QString control = QString::fromLatin1(name);
        button->setObjectName(control);
        QObject::connect(button, &QPushButton::clicked, frame, [&model, control] {
            ModelEventScope scope;
            model.userClick(control);
        });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons, 4, 0, 1, 5);
    auto* editor = qobject_cast<Form3*>(&model);
    auto refresh = [&model, editor, bars, frame, pictures, names] {
        const bool visible = model.control(QStringLiteral("Picker")).visible();
        for (int i = 0; i < 15; ++i) {
            const QString picture = model.control(QStringLiteral("Figura(%1)").arg(i)).text();
            const QString name = model.control(QStringLiteral("NombreFigura(%1)").arg(i)).text();
            pictures[i]->setIcon(picture.isEmpty() ? QIcon() : QIcon(picture));
            pictures[i]->setText(name);
            pictures[i]->setToolTip(name);
            pictures[i]->setAccessibleName(name);
            names[i]->setText(name);
            pictures[i]->setEnabled(!model.control(QStringLiteral("CodigoFigura(%1)").arg(i)).text().isEmpty());
        }
        frame->adjustSize();
        if (visible)
            frame->move(editor && editor->pickerPlace() == PickerPlace::BesideBars ? besideBars(*frame, *bars)
                                                                                   : QPoint(0, 0));
        frame->setVisible(visible);
        frame->raise();
    };
    QObject::connect(&model, &FormModel::controlChanged, frame, [refresh](const QString& name) {
        if (name == u"Picker" || name.startsWith(QStringLiteral("Figura(")) || name.startsWith(QStringLiteral("NombreFigura(")))
            refresh();
    });
    refresh();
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
        binding->setEnterMove(SheetViewBinding::EnterMove::Right);
        ui.Lista->verticalHeader()->setDefaultSectionSize(20);
        // The row pop-up: the grid has recorded which rows asked; the main
        // window's "Borrar Fila" deletes them.
        QObject::connect(sheet, &Sheet::rowHeaderRightClicked, view, [&model, view](int) { offerRowMenu(model, view); });
    }
    if (Sheet* dims = model.gridSheet(QStringLiteral("Medidas"))) {
        auto* binding = new SheetViewBinding(*dims, ui.Medidas, view);
        binding->setEnterMove(SheetViewBinding::EnterMove::Down);
        ui.Medidas->verticalHeader()->setDefaultSectionSize(20);
        // A key typed into a value the standard hooks fix gets its explanation.
        QObject::connect(binding, &SheetViewBinding::keyPressed, view, [&model](int key, Qt::KeyboardModifiers modifiers) {
            if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(modifiers & Qt::ControlModifier)) {
                ModelEventScope scope;
                model.userKey(QStringLiteral("Medidas"), QStringLiteral("Tecla"));
            }
        });
    }
    // Stock products and meshes take the bar grid's place; the user's own
    // hooks sit under the dimension grid; the picture strip on the right.
    bindItemGrid(model, ui.AStock, QStringLiteral("AStock"),
                 {{80, 220, 60, 70, 70, 80, 60}, true});
    bindItemGrid(model, ui.Mallas, QStringLiteral("Mallas"),
                 {{70, 160, 55, 55, 55, 45, 55, 55, 55, 45}, true});
    bindItemGrid(model, ui.MGanchoP, QStringLiteral("MGanchoP"), {{90, 100}, false});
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
    new FormBinder(model, view);
    if (editor)
        followRowShape(*editor, ui.Image1);
    // After the binder: the picker keeps its slots in step itself.
    if (model.has(QStringLiteral("Picker"))) {
        QFrame* picker = createPicker(model, view, ui.Lista);
        // It opens over the bar grid: while it is up, the keyboard reaches
        // its pictures and buttons straight from the grid (Ctrl+Tab).
        QWidget* previous = ui.Lista;
        for (QWidget* control : picker->findChildren<QWidget*>())
            if (control->focusPolicy() & Qt::TabFocus) {
                QWidget::setTabOrder(previous, control);
                previous = control;
            }
    }
    return view;
}

} // namespace cv
