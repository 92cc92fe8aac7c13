// "Seleccionar": the drawn legs and bends become the dimensions of the bar
// list editor's active row, its cut length their sum, and its marks follow.
#include "barlist/BarListSession.h"
#include "barlist/Marks.h"
#include "data/ValueText.h"
#include "forms/WindowHost.h"
#include "shapes/ClientShapeStore.h"
#include "shapes/Figuras.h"

#include <cmath>

namespace cv {

namespace {
// A bar row holds 15 dimension positions; a grid row beyond them has no cells
// to go to (the columns after them are the row's problem flags).
constexpr int DimensionPositions = 15;
} // namespace

BarListSession* Figuras::editor() const
{
    return BarListSession::ofOpenEditor(context());
}

void Figuras::openFromEditor()
{
    BarListSession* session = editor();
    if (!session)
        return;
    control(QStringLiteral("Seleccionar")).setEnabled(true);
    // Once the editor is gone there is no row to transfer into.
    connect(session, &BarListSession::ended, this, &Figuras::editorClosed, Qt::UniqueConnection);
    const QString client = session->listKey().client;
    setText(QStringLiteral("Cod"), client);
    setText(QStringLiteral("FCliente"), session->header(HeaderField::ClientName));
    refillShapeNames();
    setText(QStringLiteral("CodF"), ClientShapeStore::nextShapeNumber(context().mainDb, client));
}

void Figuras::editorClosed()
{
    control(QStringLiteral("Seleccionar")).setEnabled(false);
}

void Figuras::seleccionar()
{
    if (text(QStringLiteral("CodF")).isEmpty()) {
        dialogs().message(QStringLiteral("Debe grabar la figura para poder Selecionarla."), Icon::Error, Buttons::Ok);
        return;
    }
    BarListSession* session = editor();
    if (!session)
        return;
    BarGrid& bars = session->bars();
    const int row = session->currentRow();
    // The editor's row may have changed since the window was opened: only a
    // drawn-shape row ("999") takes drawn legs, never a catalogue shape's row.
    if (bars.heldText(BarGrid::ShapeCode, row) != u"999") {
        dialogs().message(QStringLiteral("Por favor digite barra espacial para poder sacar el graficador"), Icon::Error,
                          Buttons::Ok);
        return;
    }
    for (int g = DimensionPositions + 1; g <= SegmentGrid::Rows; ++g)
        if (m_grid.hasValue(g)) {
            dialogs().message(QStringLiteral("La figura tiene mas de 15 medidas y no cabe en la fila"), Icon::Error,
                              Buttons::Ok);
            return;
        }

    DimensionGrid& dims = session->dims();
    dims.clear();
    // Dimensions of an earlier shape of the row must not survive the new one.
    for (int k = 1; k <= DimensionPositions; ++k)
        bars.clearCells(row, BarGrid::letterColumn(k), BarGrid::valueColumn(k));
    int n = 0;
    double sum = 0;
    for (int g = 1; g <= DimensionPositions; ++g) {
        if (!m_grid.hasValue(g))
            continue;
        ++n;
        const QString letter = QChar(64 + n);
        const bool length = m_grid.unit(g) == segment::unitCm();
        const QString kind = length ? QStringLiteral("L") : QStringLiteral("G");
        const QString value = m_grid.value(g).trimmed();
        const int line = dims.addLine(letter, kind);
        dims.setValue(line, value);
        bars.setText(BarGrid::letterColumn(g), row, letter);
        bars.setText(BarGrid::typeColumn(g), row, kind);
        bars.setText(BarGrid::valueColumn(g), row, value);
        if (length)
            sum += leadingNumber(value);
    }
    dims.setVisible(n > 0);
    bars.setText(BarGrid::Length, row, numberText(sum));

    const QString forma = shapeLetters(context().mainDb, bars.text(BarGrid::ShapeCode, row));
    if (!forma.isEmpty()) {
        const QString diameter = bars.text(BarGrid::Diameter, row);
        const QString composed = companyMarkPrefix(diameter, bars.text(BarGrid::Grade, row), sum, forma);
        bars.setText(BarGrid::CompanyMark, row, composed);
        const QString plain = diameterNumber(diameter) + numberText(std::nearbyint(sum)) + forma;
        if (bars.text(BarGrid::Mark, row) != plain) {
            dialogs().message(QStringLiteral("La marca se cambiara por la nueva medida"), Icon::Error, Buttons::Ok);
            bars.setText(BarGrid::Mark, row, composed);
        }
    }
    session->refreshElementWeight();
}

} // namespace cv
