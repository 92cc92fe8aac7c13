/*
 * The shape editor window's model. It builds the window's controls and keeps the segment grid, the
 * sketch and the last drawing in step. It routes control events to client choice, to shape load,
 * save, copy and delete, and to zoom and scroll. Grid edits, chain legs, zoom, scroll and loading
 * a shape all end in redraw, which rebuilds the drawing from the grid rows, writes back the end
 * point, total, zoom and scroll values, and emits drawingChanged for the canvas. The hidden Cod
 * and CodF texts carry the client code and the shape number from one handler to the next: choosing
 * a client sets both, and save, delete and copy read them.
 */
#include "shapes/Figuras.h"

#include "data/ValueText.h"
#include "forms/WindowHost.h"
#include "shapes/ChainButtons.h"
#include "shapes/ClientShapeStore.h"

namespace cv {

namespace {
// Pairs a button's control name with the caption it shows; the name is read as Latin-1 and the
// caption as UTF-8.
struct Caption {
    const char* name;
    const char* caption;
};
// The window's own buttons besides those that build the chain.
const Caption commandButtons[] = {
    {"Seleccionar", "Seleccionar"},     {"Grabar", "Grabar"},
    {"Nuevo", "Nuevo"},                 {"Borrar", "Borrar"},
    {"CopiarFigura", "Copiar Figura"},  {"EliminarCota", "Eliminar Ultima Cota"},
    {"Cerrar", "Cerrar"},               {"ZoomMas", "Zoom +"},
    {"ZoomMenos", "Zoom -"},
};
} // namespace

Figuras::Figuras(AppContext& context) : FormModel(Name, context)
{
    setCaption(QStringLiteral("Graficador Korvel Ulmec"));
    add(QStringLiteral("FCliente"), ControlKind::Combo).setSorted(true);
    add(QStringLiteral("FiguraNombre"), ControlKind::Combo).setSorted(true);
    add(QStringLiteral("Cod"), ControlKind::Text).setVisible(false);
    add(QStringLiteral("CodF"), ControlKind::Text).setVisible(false);
    add(QStringLiteral("LTotal"), ControlKind::Label);
    add(GridName, ControlKind::Grid);
    add(QStringLiteral("FiguraP"), ControlKind::Picture);
    // Starts at "1"; each redraw overwrites it with the sketch's zoom counter.
    add(QStringLiteral("VZoom"), ControlKind::Text, QStringLiteral("1")).setVisible(false);
    // The scroll bars of the canvas, as their values in twips.
    add(QStringLiteral("HScroll1"), ControlKind::Text, QStringLiteral("0"));
    add(QStringLiteral("VScroll1"), ControlKind::Text, QStringLiteral("0"));
    // Chain buttons are added before the command buttons.
    for (const ChainButton& button : chainButtons())
        add(button.name, ControlKind::Button, button.caption);
    for (const Caption& button : commandButtons)
        add(QString::fromLatin1(button.name), ControlKind::Button, QString::fromUtf8(button.caption));
    // Transfer only makes sense when the bar list editor opened the window.
    control(QStringLiteral("Seleccionar")).setEnabled(false);

    // Only an edit that changed the text redraws. Column 4 is excluded because redraw itself
    // writes the end point there.
    connect(&m_grid.sheet(), &Sheet::editFinished, this, [this](int column, int, bool changed) {
        if (changed && column != SegmentGrid::EndPoint)
            redraw();
    });
}

void Figuras::load()
{
    // Draws the empty grid directly rather than through redraw, so the canvas has a drawing before
    // any choice, while the total, zoom and scroll texts stay untouched.
    m_grid.reset();
    control(QStringLiteral("FCliente")).setItems(ClientShapeStore::clientNames(context().mainDb));
    m_drawing = m_sketch.redraw(m_grid.rows());
    emit drawingChanged();
}

void Figuras::redraw()
{
    m_drawing = m_sketch.redraw(m_grid.rows());
    // The end point goes into the active row only when the sketch produced one; otherwise the row
    // keeps its earlier point.
    if (!m_drawing.endPointText.isEmpty())
        m_grid.sheet().setText(SegmentGrid::EndPoint, m_grid.sheet().activeRow(), m_drawing.endPointText);
    setText(QStringLiteral("LTotal"), m_drawing.totalText);
    setText(QStringLiteral("VZoom"), QString::number(m_sketch.zoomCounter()));
    // Zooming out can pull the canvas back under the bars: they show where it is.
    setText(QStringLiteral("HScroll1"), QString::number(m_sketch.horizontalScroll()));
    setText(QStringLiteral("VScroll1"), QString::number(m_sketch.verticalScroll()));
    emit drawingChanged();
    if (m_drawing.tooLong)
        dialogs().message(ShapeSketch::tooLongMessage(), Icon::Error, Buttons::Ok);
}

// ---- grid

Sheet* Figuras::gridSheet(const QString& grid)
{
    // Only FGrafica has a sheet here; any other grid name gets null.
    return grid == GridName ? &m_grid.sheet() : nullptr;
}

void Figuras::userCellEdit(const QString& grid, int row, int column, const QString& text)
{
    if (grid != GridName)
        return FormModel::userCellEdit(grid, row, column, text);
    // The cell is made active before the edit, so the redraw fired by editFinished writes the end
    // point into the edited row.
    m_grid.sheet().setActiveCell(column, row);
    // A refused edit raises FormError naming the row, the column and the grid.
    if (!m_grid.sheet().userEdit(column, row, text))
        throw FormError(QStringLiteral("La celda %1, %2 de la grilla %3 no se puede escribir").arg(row).arg(column).arg(grid));
}

void Figuras::userCellClick(const QString& grid, int row, int column)
{
    if (grid != GridName)
        return FormModel::userCellClick(grid, row, column);
    m_grid.sheet().setActiveCell(column, row);
    m_grid.sheet().userClick(column, row);
}

QString Figuras::cellText(const QString& grid, int row, int column) const
{
    if (grid != GridName)
        return FormModel::cellText(grid, row, column);
    return m_grid.sheet().text(column, row);
}

// ---- events

void Figuras::onPick(const QString& name)
{
    if (name == u"FCliente")
        clientChosen();
    else if (name == u"FiguraNombre")
        shapeChosen();
}

void Figuras::onChange(const QString& name)
{
    if (name == u"HScroll1" || name == u"VScroll1") {
        // The number is truncated to an int: "120.7" gives 120, and text with no leading number
        // gives 0.
        const int value = static_cast<int>(leadingNumber(text(name)));
        if (name == u"HScroll1")
            m_sketch.setHorizontalScroll(value);
        else
            m_sketch.setVerticalScroll(value);
        redraw();
    }
}

void Figuras::onClick(const QString& name)
{
    // Chain buttons are handled first; chainButton returns false for any other name, which then
    // falls through to the command buttons.
    if (chainButton(name))
        return;
    if (name == u"Seleccionar")
        seleccionar();
    else if (name == u"Grabar")
        grabar();
    else if (name == u"Nuevo")
        nuevo();
    else if (name == u"Borrar")
        borrar();
    else if (name == u"CopiarFigura")
        copiarFigura();
    else if (name == u"EliminarCota")
        eliminarUltimaCota();
    else if (name == u"Cerrar")
        close();
    else if (name == u"ZoomMas") {
        // No redraw when zooming is refused and the zoom is unchanged.
        if (m_sketch.zoomIn())
            redraw();
    } else if (name == u"ZoomMenos") {
        if (m_sketch.zoomOut())
            redraw();
    }
}

// ---- client and shapes

void Figuras::clientChosen()
{
    // Held for the whole handler, across its three database reads.
    Hourglass hourglass(dialogs());
    const QString code = ClientShapeStore::clientCode(context().mainDb, text(QStringLiteral("FCliente")));
    setText(QStringLiteral("Cod"), code);
    refillShapeNames();
    // A fresh shape number, so saving without loading a shape creates a new one.
    setText(QStringLiteral("CodF"), ClientShapeStore::nextShapeNumber(context().mainDb, code));
}

void Figuras::refillShapeNames()
{
    control(QStringLiteral("FiguraNombre"))
        .setItems(ClientShapeStore::shapeNames(context().mainDb, text(QStringLiteral("Cod"))));
}

void Figuras::shapeChosen()
{
    m_grid.reset();
    setText(QStringLiteral("LTotal"), QString());
    const auto rows = ClientShapeStore::loadByName(context().mainDb, text(QStringLiteral("Cod")),
                                                   text(QStringLiteral("FiguraNombre")));
    // Counts every stored row. With 32 stored rows, grid rows 1 to 30 are filled and the last two
    // only set CodF. CodF ends as the code of the last stored row, and with no stored rows it
    // keeps its previous value.
    int row = 0;
    for (const StoredSegment& stored : rows) {
        // Rows fill the grid one after another, whatever their stored row.
        if (++row <= SegmentGrid::Rows)
            m_grid.setRow(row, stored.segment.value, stored.segment.unit, stored.segment.code);
        setText(QStringLiteral("CodF"), stored.code);
    }
    redraw();
}

// Needs a client; asks for a name when none is shown and takes a new shape number when CodF is
// empty, then saves the grid rows under client, number and name.
void Figuras::grabar()
{
    const QString client = text(QStringLiteral("Cod"));
    if (client.isEmpty()) {
        dialogs().message(QStringLiteral("Por favor seleccione el Cliente"), Icon::Error, Buttons::Ok);
        return;
    }
    QString name = text(QStringLiteral("FiguraNombre"));
    if (name.isEmpty()) {
        const auto typed = dialogs().input(QStringLiteral("Nombre de la Figura"), QStringLiteral("Nombre"), QString());
        // A cancelled or empty name stops the save, with nothing written.
        if (!typed || typed->isEmpty())
            return;
        name = *typed;
        setText(QStringLiteral("FiguraNombre"), name);
    }
    // A shape number is always needed: without one the rows could not be found again.
    if (text(QStringLiteral("CodF")).isEmpty())
        setText(QStringLiteral("CodF"), ClientShapeStore::nextShapeNumber(context().mainDb, client));

    const auto outcome = ClientShapeStore::save(context().mainDb, client, text(QStringLiteral("CodF")), name,
                                                m_grid.rows());
    // NothingToSave returns before the name list is refilled; only an update or a creation
    // refreshes the list.
    switch (outcome) {
    case ClientShapeStore::SaveOutcome::NothingToSave:
        dialogs().message(QStringLiteral("La figura no tiene medidas para grabar"), Icon::Warning, Buttons::Ok);
        return;
    case ClientShapeStore::SaveOutcome::Updated:
        dialogs().message(QStringLiteral("La Figura se ha actualizado"), Icon::Information, Buttons::Ok);
        break;
    case ClientShapeStore::SaveOutcome::Created:
        dialogs().message(QStringLiteral("La Figura se ha Creado"), Icon::Information, Buttons::Ok);
        break;
    }
    // The shown name is read before the list is refilled and set again after it, so the combo ends
    // on the saved shape.
    const QString shown = text(QStringLiteral("FiguraNombre"));
    refillShapeNames();
    setText(QStringLiteral("FiguraNombre"), shown);
}

void Figuras::nuevo()
{
    m_grid.reset();
    // Draws the empty grid without redraw, as load does.
    m_drawing = m_sketch.redraw(m_grid.rows());
    emit drawingChanged();
    setText(QStringLiteral("LTotal"), QString());
    setText(QStringLiteral("FiguraNombre"), QString());
    refillShapeNames();
    // Takes the next shape number for the current client, so the next save creates a shape.
    setText(QStringLiteral("CodF"), ClientShapeStore::nextShapeNumber(context().mainDb, text(QStringLiteral("Cod"))));
}

void Figuras::borrar()
{
    const QString client = text(QStringLiteral("Cod"));
    // Without a chosen client the button does nothing.
    if (client.isEmpty())
        return;
    const QString question = QStringLiteral("Esta seguro de eliminar la Figura ") + text(QStringLiteral("FiguraNombre"));
    if (dialogs().message(question, Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    // Removes by client and shape number; the shown name only appears in the question.
    ClientShapeStore::remove(context().mainDb, client, text(QStringLiteral("CodF")));
    dialogs().message(QStringLiteral("Se borro la figura"), Icon::Information, Buttons::Ok);
    // Re-reads the client, which refills the shape names and assigns a fresh shape number.
    clientChosen();
}

void Figuras::copiarFigura()
{
    const QString client = text(QStringLiteral("Cod"));
    const QString current = text(QStringLiteral("FiguraNombre"));
    // Needs both a client and a shown shape name.
    if (client.isEmpty() || current.isEmpty())
        return;
    if (dialogs().message(QStringLiteral("Esta seguro de copiar esta Figura"), Icon::Question, Buttons::YesNo)
        != Answer::Yes)
        return;
    // Offers the current name with " - 1" appended; for example, "Estribo" is offered as "Estribo
    // - 1".
    const auto newName = dialogs().input(QStringLiteral("Indique el nombre de la Figura"), QStringLiteral("Copiar Figura"),
                                         current + QStringLiteral(" - 1"));
    if (!newName || newName->isEmpty())
        return;
    const QString number = ClientShapeStore::nextShapeNumber(context().mainDb, client);
    // Copies the shape numbered CodF into a new number under the typed name; CodF itself is left
    // as it was.
    ClientShapeStore::copy(context().mainDb, client, text(QStringLiteral("CodF")), current, number, *newName);
    clientChosen();
}

void registerShapeForms()
{
    // The factory builds a new window for each request under the name Figuras.
    FormRegistry::instance().add(Figuras::Name, [](AppContext& c) { return std::make_unique<Figuras>(c); });
}

} // namespace cv
