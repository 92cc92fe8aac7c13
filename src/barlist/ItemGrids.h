#pragma once
// The stock grid `AStock` and the mesh grid `Mallas` of the editor.
//   AStock: 1 code  2 description  3 unit  4 quantity  5 unit weight
//           6 line weight (D#*E#)  7 grade; (8, 1) element weight sum(F1:F1000)
//   Mallas: 1 code  2 code + four blanks + description  3 length m  4 width m
//           5 area (C#*D#)  6 unit  7 quantity  8 unit weight (E#*factor)
//           9 line weight (G#*H#)  10 grade; (11, 1) element weight sum(I1:I1000)
#include "grid/Sheet.h"

namespace cv {

class Database;

class StockGrid {
public:
    enum Column { Code = 1, Description = 2, Unit = 3, Quantity = 4, UnitWeight = 5, LineWeight = 6, Grade = 7, Work = 8 };
    static constexpr int InitialRows = 21;
    StockGrid();
    Sheet& sheet() { return m_sheet; }
    const Sheet& sheet() const { return m_sheet; }
    void reset(int rows = InitialRows);
    void applyElementWeightSum() { m_sheet.setFormula(Work, 1, QStringLiteral("sum(F1:F1000)")); }
    QString elementWeight() const { return m_sheet.text(Work, 1); }

private:
    Sheet m_sheet;
};

class MeshGrid {
public:
    enum Column { Code = 1, Description = 2, Length = 3, Width = 4, Area = 5, Unit = 6, Quantity = 7, UnitWeight = 8,
                  LineWeight = 9, Grade = 10, Work = 11 };
    static constexpr int InitialRows = 9;
    MeshGrid();
    Sheet& sheet() { return m_sheet; }
    const Sheet& sheet() const { return m_sheet; }
    void reset(int rows = InitialRows);
    void applyElementWeightSum() { m_sheet.setFormula(Work, 1, QStringLiteral("sum(I1:I1000)")); }
    QString elementWeight() const { return m_sheet.text(Work, 1); }
    void lockSizes(bool locked);

private:
    Sheet m_sheet;
};

// The offered items (Mostrar = -1) into the code and description lists of both grids.
void fillItemLists(const Database& db, StockGrid& stock, MeshGrid& mesh);

} // namespace cv
