// The grids' events that belong to the window (help line, picker, row
// pop-up, the focused row's colour), typing and clicks handed to the
// session, and deleting elements and lists.
#include "barlist/Form3.h"
#include "barlist/ListQueries.h"
#include "data/DbError.h"

#include <QHash>

namespace cv {

namespace {
// One name shared by the edit map, the click routing and the pop-up record.
const QString BarGridName = QStringLiteral("Lista");
} // namespace

// gridSheet is not const but only looks up a sheet here. Sheet::text takes the column before the
// row, the reverse of this method's arguments.
QString Form3::cellText(const QString& grid, int row, int column) const
{
    if (const Sheet* sheet = const_cast<Form3*>(this)->gridSheet(grid))
        return sheet->text(column, row);
    return FormModel::cellText(grid, row, column);
}

void Form3::userCellEdit(const QString& grid, int row, int column, const QString& text)
{
    static const QHash<QString, EditorGrid> grids = {
        {BarGridName, EditorGrid::Bars}, {QStringLiteral("Medidas"), EditorGrid::Dimensions},
        {QStringLiteral("AStock"), EditorGrid::Stock}, {QStringLiteral("Mallas"), EditorGrid::Mesh},
        {QStringLiteral("MGanchoP"), EditorGrid::Hooks}};
    const auto found = grids.constFind(grid);
    if (found == grids.constEnd())
        return FormModel::userCellEdit(grid, row, column, text);
    // Bar grid cells are 1-based, so row 0 or column 0 is refused, as is anything past the last
    // row or BarGrid::ColumnCount. The other grids leave their bounds to the session.
    if (*found == EditorGrid::Bars && (row < 1 || row > bars().rowCount() || column < 1 || column > BarGrid::ColumnCount))
        throw FormError(QStringLiteral("La celda %1, %2 no existe en la grilla Lista").arg(row).arg(column));
    // The session returns false for a locked cell, and that becomes a FormError naming the grid.
    if (!m_session.typeCell(*found, row, column, text))
        throw FormError(QStringLiteral("La celda %1, %2 de la grilla %3 está bloqueada").arg(row).arg(column).arg(grid));
}

void Form3::userCellClick(const QString& grid, int row, int column)
{
    if (grid == u"FigurasKorvel") {
        // The strip and the bar grid take the click with the column first.
        strip().sheet().userClick(column, row);
        return;
    }
    if (grid != BarGridName)
        return FormModel::userCellClick(grid, row, column);
    bars().sheet().userClick(column, row);
}

void Form3::connectGrids()
{
    Sheet& sheet = bars().sheet();
    connect(&sheet, &Sheet::activeCellChanged, this, [this](int column, int row) {
        setHelp(barColumnHelp(column));
        // Column 5 of a row without a shape opens the picker; a row with one
        // closes it. Tab and the arrows only pass through: the picker would
        // cover the grid in the way of a person working by keyboard, who
        // types or lists the shape's name in the cell instead.
        if (column == BarGrid::ShapeName) {
            // For example, clicking the shape cell of a row without a shape opens the picker, but
            // reaching that cell by Tab or the arrows leaves it closed. A row with a shape closes
            // the picker however the cell was reached.
            const bool withoutShape = !bars().hasText(BarGrid::ShapeCode, row);
            if (!withoutShape || bars().sheet().activeCellMove() != CursorMove::Keys)
                showPicker(withoutShape, PickerPlace::BesideBars);
        }
    });
    connect(&sheet, &Sheet::cellRightClicked, this, [this](int column, int row) {
        if (column == BarGrid::ShapeName) {
            setCurrentRow(row);
            showPicker(true);
        }
    });
    // Records what the main window's row pop-up acts on. The pop-up later calls deleteGridRows
    // with these rows.
    connect(&sheet, &Sheet::rowHeaderRightClicked, this, [this](int row) {
        // The main window's row pop-up deletes from this grid while it is open.
        PopupRecord& popup = context().popup;
        popup.window = name();
        popup.grid = BarGridName;
        popup.row = row;
        const Sheet& s = bars().sheet();
        // A click inside the selection covers all of it: with rows 3 to 7 selected, a click on 5
        // records 3 to 7, while a click on 9 records only 9.
        const bool inSelection = row >= s.selectionFirstRow() && row <= s.selectionLastRow();
        popup.firstRow = inSelection ? s.selectionFirstRow() : row;
        popup.lastRow = inSelection ? s.selectionLastRow() : row;
    });
    // The main window's row pop-up deletes from the grid whose row header asked.
    for (auto [items, grid] : {std::pair{&stock().sheet(), QStringLiteral("AStock")}, {&mesh().sheet(), QStringLiteral("Mallas")}}) {
        // The loop's variables are copied into the lambda so each connection keeps its own sheet
        // and grid name.
        connect(items, &Sheet::rowHeaderRightClicked, this, [this, items = items, grid = grid](int row) {
            PopupRecord& popup = context().popup;
            popup.window = name();
            popup.grid = grid;
            popup.row = row;
            const bool inSelection = row >= items->selectionFirstRow() && row <= items->selectionLastRow();
            popup.firstRow = inSelection ? items->selectionFirstRow() : row;
            popup.lastRow = inSelection ? items->selectionLastRow() : row;
        });
    }
}

void Form3::barGridFocus(bool focused)
{
    BarGrid& grid = bars();
    // Getting the focus uses the session's current row; losing it uses the sheet's active row. A
    // row outside the grid, such as 0 in an empty grid, is ignored.
    const int row = focused ? currentRow() : grid.sheet().activeRow();
    if (row < 1 || row > grid.rowCount())
        return;
    setCurrentRow(row);
    // A white row that loses the focus turns light grey across columns 1 to LineWeight. A flagged
    // row keeps its flag colour either way.
    const bool flagged = grid.rowColour(row) != QColor(Qt::white);
    if (focused || flagged)
        grid.colourRow(row);
    else
        grid.sheet().setBackColor(Block{1, row, BarGrid::LineWeight, row}, QColor(240, 240, 240));
}

void Form3::deleteGridRows(const QString& grid, int firstRow, int lastRow)
{
    // Stock and mesh rows go to the session's item delete. Bar rows go through deleteSelectedRows,
    // and other grids go to FormModel.
    if (grid == u"AStock" || grid == u"Mallas") {
        m_session.deleteItemRows(grid == u"AStock" ? EditorGrid::Stock : EditorGrid::Mesh, firstRow, lastRow);
        return;
    }
    if (grid != BarGridName)
        return FormModel::deleteGridRows(grid, firstRow, lastRow);
    deleteSelectedRows(firstRow, lastRow);
}

void Form3::deleteElementOrList()
{
    const ElementKey key = elementKey();
    // With no list named there is nothing to delete. An element name deletes that element; without
    // one, the whole list goes, each after a Yes.
    if (key.list.list.isEmpty())
        return;
    try {
        if (!key.element.isEmpty()) {
            if (dialogs().message(QStringLiteral("Desea Eliminar el Elemento ") + key.element + QStringLiteral(" Numero ")
                                      + key.number + QStringLiteral(" Plano ") + key.plan,
                                  Icon::Question, Buttons::YesNo)
                != Answer::Yes)
                return;
            ListQueries::deleteElement(context().mainDb, key);
            resetAfterDelete();
        } else {
            if (dialogs().message(QStringLiteral("Esta seguro de Eliminar esta Lista ") + key.list.list, Icon::Question,
                                  Buttons::YesNo)
                != Answer::Yes)
                return;
            ListQueries::deleteList(context().mainDb, key.list);
            resetAfterDelete();
            control(QStringLiteral("FPlano")).setText(QString());
            control(QStringLiteral("ElementosD")).setText(QString());
        }
        // The list is reloaded after either delete. A database error skips the reset and the
        // reload and is only shown.
        selectList();
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
}

void Form3::resetAfterDelete()
{
    resetElement();
    // The identification box is enabled again after the reset, and the three weight labels are
    // cleared.
    control(QStringLiteral("FNumero")).setEnabled(true);
    for (const char* weight : {"FPesoE", "FPesoL", "FPesoT"})
        control(QString::fromLatin1(weight)).setText(QString());
}

} // namespace cv
