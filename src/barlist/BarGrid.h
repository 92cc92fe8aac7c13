#pragma once
// The bar grid `Lista`: one row per bar line of an element, on a Sheet.
// Cells are addressed (column, row), both from 1. Columns:
//   1 mark  2 company mark  3 diameter  4 cut length  5 shape name
//   6 pieces  7 total (quantity*F#)  8 grade  9 shape code
//   10 unit weight ((D#/100)*kg per metre)  11 line weight (J#*G#)
//   12 working: (12,2) element weight Sum(K1:K1000), (12,1) quantity
//   13 picture  14.. dimensions M,T,L for k = 1..15  61..63 flags
#include "grid/Sheet.h"

#include <QColor>
#include <QHash>
#include <optional>
#include <QStringList>
#include <set>
#include <vector>

namespace cv {

class Database;

class BarGrid {
public:
    enum Column {
        Mark = 1, CompanyMark = 2, Diameter = 3, Length = 4, ShapeName = 5, Pieces = 6, Total = 7, Grade = 8,
        ShapeCode = 9, UnitWeight = 10, LineWeight = 11, Work = 12, Picture = 13, FirstDimension = 14,
        CodeFlag = 61, FabricationFlag = 62, TransportFlag = 63, ColumnCount = 63
    };
    static int letterColumn(int k) { return 14 + 3 * (k - 1); }
    static int typeColumn(int k) { return 15 + 3 * (k - 1); }
    static int valueColumn(int k) { return 16 + 3 * (k - 1); }

    BarGrid();

    Sheet& sheet() { return m_sheet; }
    const Sheet& sheet() const { return m_sheet; }

    // Diameter names for column 3 and their weights per metre.
    void setDiameters(const Database& db);
    const QStringList& diameterNames() const { return m_diameterNames; }
    std::optional<double> diameterWeight(const QString& diameter) const;

    // Empties the grid to `rows` rows, 1 as the first mark, the element weight sum.
    void reset(int rows);
    int rowCount() const;
    // Row changes keep the element weight in (12, 2), summing every row.
    void addRow();
    // `count` rows added at the end at once, or the rows after `rows` taken off.
    void addRows(int count);
    void keepRows(int rows);
    // A new empty row before `row`, or a row taken out: the work column's
    // first cells (element quantity, weight sum) stay where they are read.
    void insertRow(int row);
    void deleteRow(int row) { deleteRows(row, 1); }
    void deleteRows(int row, int count);
    bool isLastRow(int row) const { return row >= rowCount(); }

    QString text(int column, int row) const { return m_sheet.text(column, row); }
    // The cell's text read on the spot, without a copy (see Sheet::heldText).
    const QString& heldText(int column, int row) const { return m_sheet.heldText(column, row); }
    bool hasText(int column, int row) const { return m_sheet.hasText(column, row); }
    // Cells of one row in one write (no watched column among them).
    void setRowTexts(int row, std::span<const CellText> texts) { m_sheet.setRowTexts(row, texts); }
    void setText(int column, int row, const QString& text);
    void setFormula(int column, int row, const QString& formula);
    void clearCells(int row, int fromColumn, int toColumn);
    // A row left without a bar: every cell but the mark and the working
    // column emptied, back to white. True when there was something to empty.
    bool clearBar(int row);
    // The code, fabrication and transport flags emptied and the row back to
    // white: a new bar on the row starts without the old bar's problems.
    void clearFlags(int row);

    // Column 7 of every row: quantity text + "*F#".
    void applyQuantity(const QString& quantity);
    QString quantity() const { return m_quantity; }
    // Column 10 "(D#/100)*kg" and column 11 "J#*G#"; empties both when kg is absent.
    void setUnitWeight(int row, std::optional<double> kgPerMetre);
    // (12, 2) "Sum(K1:K1000)", reaching further in steps of 1000 rows when
    // the grid holds more rows, so the element weight counts every row.
    void applyElementWeightSum();
    QString elementWeight() const { return text(Work, 2); }

    // White, then the flag colours, over columns 1 to 11.
    void colourRow(int row);
    QColor rowColour(int row) const;
    // A row with pieces, diameter, grade and shape code.
    bool rowHasBar(int row) const;
    // The rows whose company mark is `mark`, in row order.
    const std::set<int>& rowsWithCompanyMark(const QString& mark) const;
    // Anything typed, loaded or computed in the grid beyond the starting
    // mark "1" that an emptied grid shows in row 1.
    bool holdsEntries() const;

    // Columns 2, 4, 8, 9 and 10 locked against typing (or unlocked by Ctrl+C).
    void lockWorkingColumns(bool locked);
    bool workingColumnsLocked() const { return m_locked; }

private:
    // The weight formula as applyElementWeightSum writes it for this row count.
    QString elementWeightFormula() const;
    // After rows moved: the weight formula back in (12, 2), covering every row.
    void keepElementWeight();
    void companyMarkChanged(int row);
    void indexCompanyMarks() const;

    Sheet m_sheet;
    QStringList m_diameterNames;
    QHash<QString, double> m_diameterWeights;
    QString m_quantity = QStringLiteral("1");
    mutable int m_weightFormulaRows = 0; // the last row elementWeightFormula reached
    mutable QString m_weightFormula;
    // The last unit-weight formula written: a list mostly repeats a diameter.
    double m_unitWeightKg = -1;
    QString m_unitWeightFormula;
    bool m_locked = false;

    // The rows of each company mark, kept up to date as cells change, so that
    // the duplicate check of a typed row looks at the rows of its mark only
    // instead of reading every row. Rebuilt after rows move.
    mutable QHash<QString, std::set<int>> m_rowsOfMark;
    mutable std::vector<QString> m_markOfRow; // index row - 1
    mutable bool m_marksIndexed = false;
};

} // namespace cv
