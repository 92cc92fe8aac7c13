/*
 * Sets up the stock and mesh item grids and fills their item lists. Each constructor sets per-row
 * formulas, combo columns for code and description, and headers. It hides the work column whose
 * first cell sums the element weight and locks the computed columns. reset clears every cell,
 * resizes and puts the sum formula back. fillItemLists fills the code and description combos of
 * both grids from the offered items.
 */
#include "barlist/ItemGrids.h"

#include "data/Database.h"

namespace cv {

StockGrid::StockGrid() : m_sheet(Work, InitialRows)
{
    // Line weight is quantity times unit weight for each row, e.g. 4 × 2.5 gives 10. A row with
    // empty inputs gives an empty cell instead of zero.
    m_sheet.setColumnFormula(LineWeight, QStringLiteral("D#*E#"), EmptyInputs::GiveEmpty);
    m_sheet.setColumnKind(Code, CellKind::Combo);
    m_sheet.setColumnKind(Description, CellKind::Combo);
    static const char* captions[] = {"Código", "Descripción", "Unidad", "Cantidad", "Peso U.", "Peso T.", "Calidad"};
    for (int c = 0; c < 7; ++c)
        m_sheet.setColumnHeader(c + 1, QString::fromUtf8(captions[c]));
    m_sheet.setColumnHidden(Work, true);
    // Unit, unit weight, line weight and grade are locked; code, description and quantity stay
    // editable.
    for (int c : {Unit, UnitWeight, LineWeight, Grade})
        m_sheet.setColumnLocked(c, true);
    applyElementWeightSum();
}

void StockGrid::reset(int rows)
{
    m_sheet.clearData(m_sheet.wholeSheet());
    m_sheet.setRowCount(rows);
    applyElementWeightSum();
}

MeshGrid::MeshGrid() : m_sheet(Work, InitialRows)
{
    // Area is length times width, e.g. 6 × 2.35 gives 14.1. Line weight is quantity times unit
    // weight.
    m_sheet.setColumnFormula(Area, QStringLiteral("C#*D#"), EmptyInputs::GiveEmpty);
    m_sheet.setColumnFormula(LineWeight, QStringLiteral("G#*H#"), EmptyInputs::GiveEmpty);
    m_sheet.setColumnKind(Code, CellKind::Combo);
    m_sheet.setColumnKind(Description, CellKind::Combo);
    static const char* captions[] = {"Código", "Descripción", "Largo m", "Ancho m", "Área m²", "Unidad",
                                     "Cantidad", "Peso U.", "Peso T.", "Calidad"};
    for (int c = 0; c < 10; ++c)
        m_sheet.setColumnHeader(c + 1, QString::fromUtf8(captions[c]));
    m_sheet.setColumnHidden(Work, true);
    for (int c : {Area, Unit, UnitWeight, LineWeight, Grade})
        m_sheet.setColumnLocked(c, true);
    applyElementWeightSum();
}

void MeshGrid::reset(int rows)
{
    m_sheet.clearData(m_sheet.wholeSheet());
    m_sheet.setRowCount(rows);
    applyElementWeightSum();
}

void MeshGrid::lockSizes(bool locked)
{
    m_sheet.setColumnLocked(Length, locked);
    m_sheet.setColumnLocked(Width, locked);
}

// Items of type "PS" go to the stock grid and every other type to the mesh grid. The mesh
// descriptions join code and name with four spaces, e.g. "M1    Malla X". Both lists follow the
// query's descending name order.
void fillItemLists(const Database& db, StockGrid& stock, MeshGrid& mesh)
{
    QStringList stockCodes, stockNames, meshCodes, meshNames;
    QSqlQuery q = db.exec(QStringLiteral("Select Tipo,Codigo,Nombre From Items Where Mostrar=-1 Order by Nombre desc"));
    while (q.next()) {
        if (q.value(0).toString() == u"PS") {
            stockCodes << q.value(1).toString();
            stockNames << q.value(2).toString();
        } else {
            meshCodes << q.value(1).toString();
            meshNames << q.value(1).toString() + QStringLiteral("    ") + q.value(2).toString();
        }
    }
    stock.sheet().setComboItems(StockGrid::Code, stockCodes);
    stock.sheet().setComboItems(StockGrid::Description, stockNames);
    mesh.sheet().setComboItems(MeshGrid::Code, meshCodes);
    mesh.sheet().setComboItems(MeshGrid::Description, meshNames);
}

} // namespace cv
