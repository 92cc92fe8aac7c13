/*
 * Finds the drawing for one row of the bar-list editor. It gathers the row's lettered values,
 * preferring the active row's dimension grid over the bar grid. Code 999 goes to clientShapePath
 * with positions and angle flags; every other code goes to catalogueShapePath with values by
 * letter.
 */
#include "shapes/EditorRowShape.h"

#include "barlist/BarListSession.h"
#include "shapes/CatalogueShapes.h"
#include "shapes/ClientShapePath.h"

namespace cv {

namespace {

// The dimension grid's value of `letter`, when the grid holds that letter.
std::optional<QString> gridValue(const DimensionGrid& dims, const QString& letter)
{
    // Grid lines are numbered from 1, and the first line with the letter wins.
    for (int line = 1; line <= dims.lineCount(); ++line)
        if (dims.letter(line) == letter)
            return dims.value(line).trimmed();
    return std::nullopt;
}

} // namespace

std::optional<ShapePath> editorRowShape(const BarListSession& editor, int row)
{
    const BarGrid& bars = editor.bars();
    if (row < 1 || row > bars.rowCount())
        return std::nullopt;
    const QString code = bars.text(BarGrid::ShapeCode, row).trimmed();
    if (code.isEmpty())
        return std::nullopt;
    // The dimension grid belongs to the active row only.
    const DimensionGrid* dims = row == editor.currentRow() && editor.dims().lineCount() > 0 ? &editor.dims() : nullptr;

    DimensionValues values;
    QList<RowDimension> drawn;
    for (int k = 1; k <= 15; ++k) {
        const QString letter = bars.text(BarGrid::letterColumn(k), row).trimmed();
        if (letter.isEmpty())
            continue;
        const std::optional<QString> typed = dims ? gridValue(*dims, letter) : std::nullopt;
        const QString text = typed ? *typed : bars.text(BarGrid::valueColumn(k), row).trimmed();
        if (text.isEmpty())
            continue;
        bool number = false;
        // A decimal comma is accepted, so "12,5" reads as 12.5. Text that does not parse drops the
        // letter from both the values and the drawn list.
        const double value = QString(text).replace(u',', u'.').toDouble(&number);
        if (!number)
            continue;
        values.insert(letter, value);
        // A type beginning with G, in either case, marks the position as an angle.
        drawn.append(RowDimension{k, bars.text(BarGrid::typeColumn(k), row).startsWith(u'G', Qt::CaseInsensitive), value});
    }
    if (code == u"999")
        return drawn.isEmpty() ? std::nullopt : clientShapePath(editor.context().mainDb, editor.listKey().client, drawn);

    std::optional<ShapePath> shape = catalogueShapePath(code, values);
    if (!shape)
        return std::nullopt;
    // A leg still without its value (none, or the 0 a new shape starts from) shows its letter.
    for (ShapeLeg& leg : shape->legs)
        if (!leg.letter.isEmpty() && leg.length == 0)
            leg.label = leg.letter;
    return shape;
}

} // namespace cv
