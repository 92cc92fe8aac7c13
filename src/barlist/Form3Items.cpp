// Stock products and standard meshes in the editor: the two mode buttons,
// the edit handling of the stock grid `AStock` and the mesh grid `Mallas`,
// their sale rules, duplicates and weights.
#include "barlist/ElementStore.h"
#include "barlist/Form3.h"
#include "data/ValueText.h"
#include "forms/WindowHost.h"

#include <cmath>

namespace cv {

namespace {
const QString StockCaption = QStringLiteral("Productos de Stock");
const QString MeshCaption = QStringLiteral("Mallas Estandar");
const QString BarsCaption = QStringLiteral("Figurado");
const QString CutMesh = QStringLiteral("Malla Cortada");
const QString ItemPlanMessage = QStringLiteral("Falta digitar identificción del Plano. \r\r\nDe no necesitarla digite '1'");

struct ItemRefused {};
} // namespace

void Form3::connectItemGrids()
{
    connect(&m_stock.sheet(), &Sheet::editFinished, this, [this](int column, int row, bool changed) {
        if (changed)
            itemCellEdited(m_stock.sheet(), row, column, true);
    });
    connect(&m_mesh.sheet(), &Sheet::editFinished, this, [this](int column, int row, bool changed) {
        if (changed)
            itemCellEdited(m_mesh.sheet(), row, column, false);
    });
    // The main window's row pop-up deletes from the grid whose row header asked.
    for (auto [sheet, grid] : {std::pair{&m_stock.sheet(), QStringLiteral("AStock")}, {&m_mesh.sheet(), QStringLiteral("Mallas")}}) {
        connect(sheet, &Sheet::rowHeaderRightClicked, this, [this, sheet = sheet, grid = grid](int row) {
            PopupRecord& popup = context().popup;
            popup.window = name();
            popup.grid = grid;
            popup.row = row;
            const bool inSelection = row >= sheet->selectionFirstRow() && row <= sheet->selectionLastRow();
            popup.firstRow = inSelection ? sheet->selectionFirstRow() : row;
            popup.lastRow = inSelection ? sheet->selectionLastRow() : row;
        });
    }
}

void Form3::itemCellEdited(Sheet& sheet, int row, int column, bool stock)
{
    try {
        if (!headerReadyForEdit(ItemPlanMessage, false))
            throw ItemRefused{};
        const int lineWeight = stock ? StockGrid::LineWeight : MeshGrid::LineWeight;
        if (row > 1 && sheet.text(lineWeight, row - 1).isEmpty()) {
            dialogs().message(QStringLiteral("No se he terminado de llenar la linea anterior"), Icon::Error, Buttons::Ok);
            throw ItemRefused{};
        }
        if (stock)
            stockEdited(row, column);
        else
            meshEdited(row, column);
        if (row <= sheet.rowCount() && sheet.hasText(1, row) && sheet.hasText(2, row) && sheet.hasText(3, row)
            && row == sheet.rowCount())
            sheet.insertRows(sheet.rowCount() + 1, 1);
    } catch (const ItemRefused&) {
        sheet.setText(column, row, QString());
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
    refreshElementWeight();
}

bool Form3::fillStockRow(int row, const QString& field, const QString& value)
{
    Sheet& s = m_stock.sheet();
    QSqlQuery q = context().mainDb.exec(QStringLiteral("Select Codigo, Nombre, Unidad, PesoUnitario, Calidad From Items "
                                                       "Where Tipo='PS' And %1 = ?").arg(field),
                                        {value});
    if (!q.next())
        return false;
    s.setText(StockGrid::Code, row, q.value(0).toString());
    s.setText(StockGrid::Description, row, q.value(1).toString());
    s.setText(StockGrid::Unit, row, q.value(2).toString());
    s.setText(StockGrid::UnitWeight, row, q.value(3).toString());
    s.setText(StockGrid::Grade, row, q.value(4).toString());
    return true;
}

void Form3::stockEdited(int row, int column)
{
    Sheet& s = m_stock.sheet();
    if (column == StockGrid::Code) {
        fillStockRow(row, QStringLiteral("Codigo"), s.text(StockGrid::Code, row));
    } else if (column == StockGrid::Description) {
        if (fillStockRow(row, QStringLiteral("Nombre"), s.text(StockGrid::Description, row)))
            s.setActiveCell(StockGrid::Unit, row);
    } else if (column == StockGrid::Quantity) {
        const QString code = s.text(StockGrid::Code, row);
        const double quantity = leadingNumber(s.text(StockGrid::Quantity, row));
        QSqlQuery item = context().mainDb.exec(QStringLiteral("Select Longitud, Ancho From Items Where Tipo='PS' And Codigo = ?"),
                                               {code});
        if (item.next() && !item.value(1).isNull() && item.value(1).toDouble() > 0) {
            const double minimum = item.value(0).toDouble();
            const double multiple = item.value(1).toDouble();
            if (quantity < minimum) {
                dialogs().message(QStringLiteral("La Cantidad minima es de ") + numberText(minimum) + QStringLiteral(" kilos"),
                                  Icon::Error, Buttons::Ok);
                requestFocus(QStringLiteral("AStock"));
                throw ItemRefused{};
            }
            if (std::fmod(quantity, multiple) != 0) {
                dialogs().message(QStringLiteral("Este producto solo se vende en multiplos de ") + numberText(multiple)
                                      + QStringLiteral(" kilos, con minimo de ") + numberText(minimum) + QStringLiteral(" kilos"),
                                  Icon::Error, Buttons::Ok);
                requestFocus(QStringLiteral("AStock"));
                throw ItemRefused{};
            }
        }
        int duplicate = 0;
        for (int other = 1; other <= s.rowCount(); ++other)
            if (other != row && !code.isEmpty() && s.text(StockGrid::Code, other) == code)
                duplicate = other;
        if (duplicate) {
            dialogs().message(QStringLiteral("Esta Producto de Stock ya existe en la fila numero %1 sera sumada a la Cantidad").arg(duplicate),
                              Icon::Warning, Buttons::Ok);
            s.clearData(Block{1, row, StockGrid::Grade, row});
            s.setText(StockGrid::Quantity, duplicate,
                      numberText(leadingNumber(s.text(StockGrid::Quantity, duplicate)) + quantity));
        }
        s.setActiveCell(StockGrid::Code, std::min(row + 1, s.rowCount()));
    }
}

bool Form3::fillMeshRow(int row, const QString& code, bool withDescription)
{
    Sheet& s = m_mesh.sheet();
    QSqlQuery q = context().mainDb.exec(QStringLiteral("Select Codigo, Nombre, Longitud, Ancho, Unidad, PesoUnitario, Calidad "
                                                       "From Items Where Tipo='MA' And Codigo = ?"),
                                        {code});
    if (!q.next())
        return false;
    s.setText(MeshGrid::Code, row, q.value(0).toString());
    if (withDescription)
        s.setText(MeshGrid::Description, row, q.value(0).toString() + QStringLiteral("    ") + q.value(1).toString());
    if (control(QStringLiteral("FElemento")).text() != CutMesh) {
        s.setText(MeshGrid::Length, row, q.value(2).toString());
        s.setText(MeshGrid::Width, row, q.value(3).toString());
    }
    s.setText(MeshGrid::Unit, row, q.value(4).toString());
    s.setFormula(MeshGrid::UnitWeight, row, QStringLiteral("E#*") + numberText(q.value(5).toDouble()), EmptyInputs::GiveEmpty);
    s.setText(MeshGrid::Grade, row, q.value(6).toString());
    return true;
}

void Form3::meshEdited(int row, int column)
{
    Sheet& s = m_mesh.sheet();
    const bool cut = control(QStringLiteral("FElemento")).text() == CutMesh;
    switch (column) {
    case MeshGrid::Code:
        fillMeshRow(row, s.text(MeshGrid::Code, row), true);
        break;
    case MeshGrid::Description: {
        const QString code = s.text(MeshGrid::Description, row).section(u' ', 0, 0);
        if (fillMeshRow(row, code, false))
            s.setActiveCell(cut ? MeshGrid::Description : MeshGrid::Unit, row);
        break;
    }
    case MeshGrid::Length:
        if (s.number(MeshGrid::Length, row) > 6) {
            dialogs().message(QStringLiteral("La longitud de la malla no puede ser mayor a 6 metros"), Icon::Warning, Buttons::Ok);
            s.setText(MeshGrid::Length, row, QStringLiteral("6"));
        }
        s.setActiveCell(MeshGrid::Length, row);
        break;
    case MeshGrid::Width:
        if (s.number(MeshGrid::Width, row) > 2.35) {
            dialogs().message(QStringLiteral("El Ancho de la malla no puede ser mayor a 2.35 metros"), Icon::Warning, Buttons::Ok);
            s.setText(MeshGrid::Width, row, QStringLiteral("2.35"));
        }
        s.setActiveCell(MeshGrid::Unit, row);
        break;
    case MeshGrid::Quantity: {
        int duplicate = 0;
        for (int other = 1; other <= s.rowCount(); ++other) {
            if (other == row || s.text(MeshGrid::Code, other).isEmpty() || s.text(MeshGrid::Code, other) != s.text(MeshGrid::Code, row))
                continue;
            bool same = true;
            for (int c = MeshGrid::Description; c <= MeshGrid::Width; ++c)
                same = same && s.text(c, other) == s.text(c, row);
            if (same)
                duplicate = other;
        }
        if (duplicate) {
            const double quantity = s.number(MeshGrid::Quantity, row);
            dialogs().message(QStringLiteral("Esta Malla ya existe en la fila numero %1 sera sumada a la Cantidad").arg(duplicate),
                              Icon::Warning, Buttons::Ok);
            s.clearData(Block{1, row, MeshGrid::Grade, row});
            s.setText(MeshGrid::Quantity, duplicate, numberText(s.number(MeshGrid::Quantity, duplicate) + quantity));
        }
        s.setActiveCell(MeshGrid::Code, std::min(row + 1, s.rowCount()));
        break;
    }
    default:
        break;
    }
}

void Form3::switchMode(const QString& button)
{
    Control& stockButton = control(QStringLiteral("Command3"));
    Control& meshButton = control(QStringLiteral("Command5"));
    const bool toBars = control(button).text() == BarsCaption;
    const bool toStock = !toBars && button == u"Command3";
    const ListKey key = listKey();
    const bool askable = toStock ? !key.list.isEmpty() : !key.sector.isEmpty();
    if (!key.client.isEmpty() && !key.site.isEmpty() && askable && !saveQuestion())
        return;

    Hourglass hourglass(dialogs());
    showLogo();
    m_parts->clearDimensions(*this);
    if (toBars) {
        showGridFor(QString());
        control(QStringLiteral("FElemento")).setText(QString());
        control(QStringLiteral("FElemento")).setEnabled(true);
        control(QStringLiteral("FCantidad")).setEnabled(true);
        control(QStringLiteral("ElementosD")).setText(QString());
        requestFocus(QStringLiteral("ElementosD"));
        stockButton.setText(StockCaption);
        meshButton.setText(MeshCaption);
        m_bars.applyElementWeightSum();
        m_stock.applyElementWeightSum();
        // The stock or mesh element is closed: the list's weight counts it again.
        showStoredListWeight();
        return;
    }
    const QString element = toStock ? QStringLiteral("Productos Stock") : QStringLiteral("Malla Estandar");
    control(QStringLiteral("FElemento")).setText(element);
    showGridFor(element);
    control(QStringLiteral("Mallas1")).setVisible(false);
    control(QStringLiteral("FElemento")).setEnabled(false);
    loadElement();
    control(QStringLiteral("FCantidad")).setText(QStringLiteral("1"));
    control(QStringLiteral("FCantidad")).setEnabled(false);
    m_bars.reset(visibleRows());
    applyQuantityFormulas();
    stockButton.setText(toStock ? BarsCaption : StockCaption);
    meshButton.setText(toStock ? MeshCaption : BarsCaption);
}

bool Form3::saveQuestion()
{
    QString text;
    bool filled = false;
    if (control(QStringLiteral("Mallas")).visible()) {
        filled = m_mesh.sheet().hasText(1, 1);
        text = QStringLiteral("Si no graba la malla que esta digitando la digitacion se perdera. Desea Grabar los cambios");
    } else if (control(QStringLiteral("AStock")).visible()) {
        filled = m_stock.sheet().hasText(1, 1);
        text = QStringLiteral("Si no graba el articulo de stock que esta digitando la digitacion se perdera. Desea Grabar los cambios");
    } else {
        // The starting mark "1" alone is no work; but "1" is also the mark a
        // row saved without one carries, so any other entry counts.
        filled = m_bars.holdsEntries();
        text = QStringLiteral("Si no graba el elemento que esta digitando la digitacion se perdera. Desea Grabar los cambios");
    }
    if (!filled)
        return true;
    const Answer answer = dialogs().message(text, Icon::Question, Buttons::YesNoCancel);
    if (answer == Answer::Cancel || answer == Answer::None)
        return false;
    if (answer == Answer::Yes)
        GrabaLista(*this);
    return true;
}

void Form3::openShapeEditor()
{
    if (m_bars.text(BarGrid::ShapeCode, m_currentRow) != u"999") {
        dialogs().message(QStringLiteral("Por favor digite barra espacial para poder sacar el graficador"), Icon::Error, Buttons::Ok);
        return;
    }
    // The shape editor takes this editor's client and may write into its active row.
    if (FormModel* figuras = context().host ? context().host->open(QStringLiteral("Figuras")) : nullptr)
        QMetaObject::invokeMethod(figuras, "openFromEditor");
}

} // namespace cv
