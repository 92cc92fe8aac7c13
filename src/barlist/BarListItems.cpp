// Stock products and standard meshes of an element: the edits of the stock
// grid and the mesh grid, their sale rules, duplicates and weights.
#include "barlist/BarListSession.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/ValueText.h"
#include "forms/AppContext.h"
#include "forms/Dialogs.h"

#include <QSqlQuery>
#include <cmath>

namespace cv {

namespace {
// This element name switches the mesh grid to typed sizes. Length and width are not taken from the
// catalogue, and after a description the cursor stays on Description.
const QString CutMesh = QStringLiteral("Malla Cortada");
const QString ItemPlanMessage = QStringLiteral("Falta digitar identificción del Plano. \r\r\nDe no necesitarla digite '1'");

// An ItemRefused empties the edited cell of the stock or mesh grid, in the same way EditRefused
// does for bars.
struct ItemRefused {};
} // namespace

void BarListSession::itemCellEdited(Sheet& sheet, int row, int column, bool stock)
{
    try {
        if (!headerReadyForEdit(ItemPlanMessage, false))
            throw ItemRefused{};
        // Each grid checks its own line-weight column on the row above. Row 1 is exempt.
        const int lineWeight = stock ? int(StockGrid::LineWeight) : int(MeshGrid::LineWeight);
        if (row > 1 && !sheet.hasText(lineWeight, row - 1)) {
            dialogs().message(QStringLiteral("No se he terminado de llenar la linea anterior"), Icon::Error, Buttons::Ok);
            throw ItemRefused{};
        }
        if (stock)
            stockEdited(row, column);
        else
            meshEdited(row, column);
        // One row is appended only when the edited row is the last one and its first three columns
        // all have text.
        if (row <= sheet.rowCount() && sheet.hasText(1, row) && sheet.hasText(2, row) && sheet.hasText(3, row)
            && row == sheet.rowCount())
            sheet.insertRows(sheet.rowCount() + 1, 1);
    } catch (const ItemRefused&) {
        sheet.setText(column, row, QString());
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
    // This runs outside the try block, so the element weight is refreshed even after a refusal or
    // a database error.
    refreshElementWeight();
}

bool BarListSession::fillStockRow(int row, const QString& field, const QString& value)
{
    Sheet& s = m_stock.sheet();
    // Only the two column names passed by stockEdited are placed in the query text. The value is
    // bound. Only items of type PS are read.
    QSqlQuery q = m_context.mainDb.exec(QStringLiteral("Select Codigo, Nombre, Unidad, PesoUnitario, Calidad From Items "
                                                       "Where Tipo='PS' And %1 = ?").arg(field),
                                        {value});
    // With no match, nothing is written and the caller gets false.
    if (!q.next())
        return false;
    s.setText(StockGrid::Code, row, q.value(0).toString());
    s.setText(StockGrid::Description, row, q.value(1).toString());
    s.setText(StockGrid::Unit, row, q.value(2).toString());
    s.setText(StockGrid::UnitWeight, row, q.value(3).toString());
    s.setText(StockGrid::Grade, row, q.value(4).toString());
    return true;
}

void BarListSession::stockEdited(int row, int column)
{
    Sheet& s = m_stock.sheet();
    if (column == StockGrid::Code) {
        fillStockRow(row, QStringLiteral("Codigo"), s.text(StockGrid::Code, row));
    } else if (column == StockGrid::Description) {
        // The cursor moves to Unit only when a product was found by that name.
        if (fillStockRow(row, QStringLiteral("Nombre"), s.text(StockGrid::Description, row)))
            s.setActiveCell(StockGrid::Unit, row);
    } else if (column == StockGrid::Quantity) {
        const QString code = s.text(StockGrid::Code, row);
        const double quantity = leadingNumber(s.text(StockGrid::Quantity, row));
        QSqlQuery item = m_context.mainDb.exec(QStringLiteral("Select Longitud, Ancho From Items Where Tipo='PS' And Codigo = ?"),
                                               {code});
        // The sale rule applies only when Ancho is set and positive. Longitud is then the minimum
        // and Ancho the multiple.
        if (item.next() && !item.value(1).isNull() && item.value(1).toDouble() > 0) {
            const double minimum = item.value(0).toDouble();
            const double multiple = item.value(1).toDouble();
            // With a minimum of 100 and a multiple of 50, 80 is refused as below the minimum. 120
            // is refused because 120 mod 50 = 20, and 150 is accepted. Refused quantities end in
            // ItemRefused, which empties the cell.
            if (quantity < minimum) {
                dialogs().message(QStringLiteral("La Cantidad minima es de ") + numberText(minimum) + QStringLiteral(" kilos"),
                                  Icon::Error, Buttons::Ok);
                m_display->focusGrid(EditorGrid::Stock);
                throw ItemRefused{};
            }
            if (std::fmod(quantity, multiple) != 0) {
                dialogs().message(QStringLiteral("Este producto solo se vende en multiplos de ") + numberText(multiple)
                                      + QStringLiteral(" kilos, con minimo de ") + numberText(minimum) + QStringLiteral(" kilos"),
                                  Icon::Error, Buttons::Ok);
                m_display->focusGrid(EditorGrid::Stock);
                throw ItemRefused{};
            }
        }
        int duplicate = 0;
        // The last other row with the same code wins. A row with an empty code never counts as a
        // duplicate.
        for (int other = 1; other <= s.rowCount(); ++other)
            if (other != row && !code.isEmpty() && s.text(StockGrid::Code, other) == code)
                duplicate = other;
        if (duplicate) {
            dialogs().message(QStringLiteral("Esta Producto de Stock ya existe en la fila numero %1 sera sumada a la Cantidad").arg(duplicate),
                              Icon::Warning, Buttons::Ok);
            // The duplicate row's columns 1 to Grade are emptied, and its quantity is added to the
            // earlier row.
            s.clearData(Block{1, row, StockGrid::Grade, row});
            s.setText(StockGrid::Quantity, duplicate,
                      numberText(leadingNumber(s.text(StockGrid::Quantity, duplicate)) + quantity));
        }
        // The cursor moves to the next row's code, or stays on the last row.
        s.setActiveCell(StockGrid::Code, std::min(row + 1, s.rowCount()));
    }
}

bool BarListSession::fillMeshRow(int row, const QString& code, bool withDescription)
{
    Sheet& s = m_mesh.sheet();
    // Only items of type MA are read. The first match fills the row.
    QSqlQuery q = m_context.mainDb.exec(QStringLiteral("Select Codigo, Nombre, Longitud, Ancho, Unidad, PesoUnitario, Calidad "
                                                       "From Items Where Tipo='MA' And Codigo = ?"),
                                        {code});
    if (!q.next())
        return false;
    s.setText(MeshGrid::Code, row, q.value(0).toString());
    // Only an edit of the code writes the description, as code, four spaces, then name. A
    // description edit keeps the typed text, whose first word is the code.
    if (withDescription)
        s.setText(MeshGrid::Description, row, q.value(0).toString() + QStringLiteral("    ") + q.value(1).toString());
    if (header(HeaderField::Element) != CutMesh) {
        s.setText(MeshGrid::Length, row, q.value(2).toString());
        s.setText(MeshGrid::Width, row, q.value(3).toString());
    }
    s.setText(MeshGrid::Unit, row, q.value(4).toString());
    // The unit weight is a formula that multiplies the row's E cell by the item's weight per unit,
    // written with EmptyInputs::GiveEmpty.
    s.setFormula(MeshGrid::UnitWeight, row, QStringLiteral("E#*") + numberText(q.value(5).toDouble()), EmptyInputs::GiveEmpty);
    s.setText(MeshGrid::Grade, row, q.value(6).toString());
    return true;
}

void BarListSession::meshEdited(int row, int column)
{
    Sheet& s = m_mesh.sheet();
    const bool cut = header(HeaderField::Element) == CutMesh;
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
        // Lengths over 6 are replaced by 6 after a warning. Widths over 2.35 are likewise replaced
        // by 2.35.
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
        // A duplicate needs the same code and the same text in every column from Description to
        // Width. The last such row wins.
        for (int other = 1; other <= s.rowCount(); ++other) {
            if (other == row || !s.hasText(MeshGrid::Code, other) || s.text(MeshGrid::Code, other) != s.text(MeshGrid::Code, row))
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
            // The new row is emptied from column 1 to Grade, and its quantity is added to the
            // matching row.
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

void BarListSession::deleteItemRows(EditorGrid grid, int firstRow, int lastRow)
{
    const bool stock = grid == EditorGrid::Stock;
    Sheet& sheet = stock ? m_stock.sheet() : m_mesh.sheet();
    // The whole block in one pass; the grid keeps one row.
    const int count = std::min(std::min(lastRow, sheet.rowCount()) - firstRow + 1, sheet.rowCount() - 1);
    if (firstRow >= 1 && count > 0)
        sheet.deleteRows(firstRow, count);
    if (stock)
        m_stock.applyElementWeightSum();
    else
        m_mesh.applyElementWeightSum();
    const QString weight = stock ? m_stock.elementWeight() : m_mesh.elementWeight();
    // The header shows the element weight rounded to a whole number. A weight read as 1234.6 shows
    // as 1235, and an empty weight empties the header field.
    setHeader(HeaderField::ElementWeight, weight.isEmpty() ? QString() : QString::number(std::llround(leadingNumber(weight))));
    m_display->elementWeightShown();
}

} // namespace cv
