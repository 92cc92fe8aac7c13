// The shape picker: fifteen picture slots over the editor, paged through the
// shape catalogue in code order; a click on a slot sets that shape on the
// active bar row, as a click on the picture strip does.
#include "barlist/Form3.h"

#include <QFileInfo>

namespace cv {

namespace {
// Slot controls are named base(index), e.g. slotName("Figura", 3) gives "Figura(3)"; pickerClicked
// reads the index back from that form.
constexpr int Slots = 15;
QString slotName(const char* base, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i); }
} // namespace

// The picker starts hidden. Each slot gets a name label, a picture button and a hidden code label
// that paging and clicks read.
void Form3::addPickerControls()
{
    add(QStringLiteral("Picker"), ControlKind::Label,
        QStringLiteral("Para Seleccionar una Figura de un solo click encima de la misma"))
        .setVisible(false);
    for (int i = 0; i < Slots; ++i) {
        add(slotName("NombreFigura", i), ControlKind::Label);
        add(slotName("Figura", i), ControlKind::Button);
        add(slotName("CodigoFigura", i), ControlKind::Label).setVisible(false);
    }
    add(QStringLiteral("Salir"), ControlKind::Button, QStringLiteral("Salir"));
    add(QStringLiteral("Siguiente"), ControlKind::Button, QStringLiteral("Siguiente >"));
    add(QStringLiteral("Anterior"), ControlKind::Button, QStringLiteral("Anterior <"));
}

// Skips skip rows, then fills the 15 slots from columns image, code and name. Slots past the last
// row are emptied. A picture is set only when its file exists in the catalogue folder.
void Form3::fillPicker(QSqlQuery& shapes, int skip)
{
    // next() does the advancing; the loop stops early if the rows run out.
    for (int i = 0; i < skip && shapes.next(); ++i) {
    }
    for (int i = 0; i < Slots; ++i) {
        const bool has = shapes.next();
        const QString picture = has && !shapes.value(0).toString().isEmpty()
            ? context().file(QStringLiteral("/Catalogo/")) + shapes.value(0).toString()
            : QString();
        control(slotName("Figura", i)).setText(QFileInfo::exists(picture) ? picture : QString());
        control(slotName("CodigoFigura", i)).setText(has ? shapes.value(1).toString() : QString());
        control(slotName("NombreFigura", i)).setText(has ? shapes.value(2).toString() : QString());
    }
}

void Form3::firstPickerPage()
{
    QSqlQuery shapes = context().mainDb.exec(QStringLiteral("Select Imagen,Codigo,Nombre From Figuras order by Codigo asc"));
    fillPicker(shapes, 0);
}

// When the picker is already shown and the place changes, it is hidden first and then shown again
// at the new place. Hiding leaves the last place recorded.
void Form3::showPicker(bool visible, PickerPlace place)
{
    Control& picker = control(QStringLiteral("Picker"));
    if (visible && picker.visible() && place != m_pickerPlace)
        picker.setVisible(false); // shown again, at its new place
    if (visible)
        m_pickerPlace = place;
    picker.setVisible(visible);
}

void Form3::pickerClicked(const QString& name)
{
    const Database& db = context().mainDb;
    if (name == u"Siguiente") {
        // An empty last slot means the page is not full, so there is no next page.
        const QString last = control(slotName("CodigoFigura", Slots - 1)).text();
        if (last.isEmpty())
            return;
        if (!db.exists(QStringLiteral("Select 1 From Figuras Where Codigo > ?"), {last}))
            return;
        QSqlQuery shapes = db.exec(QStringLiteral("Select Imagen,Codigo,Nombre From Figuras Where Codigo>? order by Codigo asc"), {last});
        fillPicker(shapes, 0);
    } else if (name == u"Anterior") {
        const QString first = control(slotName("CodigoFigura", 0)).text();
        if (first.isEmpty())
            return;
        // Paging back counts the codes below the first slot and skips all but the last 15. For
        // example, 40 before skips 25, and 6 before skips 0, showing 6 shapes and 9 empty slots.
        const int before = db.scalar(QStringLiteral("Select Count(Codigo) From Figuras Where Codigo < ?"), {first}).toInt();
        if (before == 0) {
            firstPickerPage();
            return;
        }
        QSqlQuery shapes = db.exec(QStringLiteral("Select Imagen,Codigo,Nombre From Figuras Where Codigo<? order by Codigo asc"), {first});
        fillPicker(shapes, std::max(0, before - Slots));
    } else if (name == u"Salir") {
        const int row = currentRow();
        BarGrid& grid = bars();
        // A row with a grade already set keeps its shape. Otherwise the user is asked whether to
        // clear the row; a "no" leaves the picker open.
        if (grid.hasText(BarGrid::Grade, row)) {
            showPicker(false);
            return;
        }
        if (dialogs().message(QStringLiteral("No ha seleccionado figura, desea que la fila se borre"), Icon::Question,
                              Buttons::YesNo) == Answer::Yes) {
            showPicker(false);
            // After clearing, the formulas and the element weight sum are put back, since the
            // row's cells were emptied.
            grid.clearCells(row, 1, BarGrid::ColumnCount);
            applyQuantityFormulas();
            grid.applyElementWeightSum();
        }
    } else if (name.startsWith(QStringLiteral("Figura("))) {
        // The slot index is read from between the parentheses, e.g. "Figura(12)" gives mid(7, 2),
        // which is "12".
        const int slot = name.mid(7, name.size() - 8).toInt();
        const QString code = control(slotName("CodigoFigura", slot)).text();
        if (code.isEmpty())
            return;
        applyPickedShape(currentRow(), code);
    }
}

} // namespace cv
