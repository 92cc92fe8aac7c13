/*
 * Lays the shape catalogue out as a sheet of pictures and turns a click on one into a shape choice
 * on the editor's current bar row. fill clears the sheet and places the query rows left to right,
 * PicturesPerRow to a row, and writes each code into a hidden column PicturesPerRow places to the
 * right. codeAt reads that hidden column back. click uses codeAt, then either completes a mark
 * that waits for letters by retyping it through typeCell, or clears the row's dimensions and hands
 * the code to applyPickedShape.
 */
#include "barlist/PictureStrip.h"
#include "data/CatalogueCache.h"
#include "data/Database.h"

#include "barlist/BarListSession.h"
#include "data/DbError.h"

namespace cv {

namespace {
// A mark that ends in two digits is a diameter and a length still waiting
// for its shape letters ("4300").
bool waitsForLetters(const QString& mark)
{
    // "4300" is true; "4300L" and one-character marks are false.
    return mark.size() >= 2 && mark.at(mark.size() - 1).isDigit() && mark.at(mark.size() - 2).isDigit();
}
} // namespace

// The sheet starts with 2 × PicturesPerRow columns and no rows: columns 1 to 4 hold pictures,
// columns 5 to 8 their hidden codes.
PictureStrip::PictureStrip() : m_sheet(2 * PicturesPerRow, 0)
{
    for (int c = 1; c <= PicturesPerRow; ++c) {
        m_sheet.setColumnKind(c, CellKind::Picture);
        m_sheet.setColumnHeader(c, QString());
        m_sheet.setColumnHidden(c + PicturesPerRow, true);
    }
}

void PictureStrip::fill(const Database& db, const QString& pictureFolder)
{
    m_sheet.clearData(m_sheet.wholeSheet());
    // Clearing the data and then setting zero rows keeps a refill with fewer shapes from leaving
    // old pictures behind.
    m_sheet.setRowCount(0);
    QSqlQuery shapes = db.exec(QStringLiteral("Select Imagen,Codigo,Nombre From Figuras order by Codigo asc"));
    for (int i = 0; shapes.next(); ++i) {
        // The sixth shape (i = 5) lands in row 2, column 2, with its code in column 6.
        const int row = i / PicturesPerRow + 1;
        const int column = i % PicturesPerRow + 1;
        if (row > m_sheet.rowCount())
            m_sheet.setRowCount(row);
        const QString picture = shapes.value(0).toString();
        // A shape without a picture still gets its code, so its cell still answers codeAt.
        if (!picture.isEmpty())
            m_sheet.setPicture(column, row, pictureFolder + picture);
        m_sheet.setText(column + PicturesPerRow, row, shapes.value(1).toString());
        // The name tells the user which shape a small picture stands for.
        m_sheet.setToolTip(column, row, shapes.value(1).toString() + QStringLiteral(" - ") + shapes.value(2).toString());
    }
}

QString PictureStrip::codeAt(int column, int row) const
{
    // Columns outside the pictures, the hidden code columns included, give no code.
    if (column < 1 || column > PicturesPerRow)
        return {};
    return m_sheet.text(column + PicturesPerRow, row);
}

void PictureStrip::click(BarListSession& editor, int column, int row)
{
    if (!(editor.mode() == GridMode::Bars))
        return;
    const QString code = editor.strip().codeAt(column, row);
    if (code.isEmpty())
        return;
    BarGrid& bars = editor.bars();
    const int barRow = editor.currentRow();
    // The current row must lie inside the bar grid, or nothing is done.
    if (barRow < 1 || barRow > bars.rowCount())
        return;
    const QString mark = bars.text(BarGrid::Mark, barRow);
    try {
        // "4300" with a shape whose letters are "L" is retyped as "4300L"; when the shape has no
        // Marca row the letters are empty and the mark is retyped unchanged.
        if (waitsForLetters(mark)) {
            const QVariant letters =
                editor.context().mainDb.cache().scalar(QStringLiteral("Select Forma From Marca Where Figura = ?"), {code});
            // Read as if the user had typed the whole mark.
            editor.typeCell(EditorGrid::Bars, barRow, BarGrid::Mark, mark + letters.toString());
            return;
        }
        if (!bars.hasText(BarGrid::Diameter, barRow)) {
            editor.dialogs().message(QStringLiteral("Debe seleccionar el Diametro para seleccionar la figura"), Icon::Error,
                                     Buttons::Ok);
            return;
        }
        // The new shape's dimensions start from nothing.
        bars.clearCells(barRow, BarGrid::FirstDimension, BarGrid::ColumnCount);
        editor.applyPickedShape(barRow, code);
    } catch (const DbError& error) {
        editor.dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
}

} // namespace cv
