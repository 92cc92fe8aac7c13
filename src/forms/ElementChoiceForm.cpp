/*
 * Builds the three-column element grid shared by the element choice dialogs, routes picks in the
 * client, site, front and list chain to the subclass's fill steps, and loads a chosen list's
 * elements from ListaD. The grid is a Sheet owned here; views reach it through the grid name
 * "Elementos", and every change made here emits controlChanged with that name so bound views
 * redraw. Only the mark column takes the user's edits.
 */
#include "forms/ElementChoiceForm.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "grid/Sheet.h"

#include <QSqlQuery>
#include <utility>
#include <vector>

namespace cv {

ElementChoiceForm::ElementChoiceForm(const QString& name, AppContext& context, const QString& markCaption,
                                     const QString& markTip, const QString& unmarked)
    : FormModel(name, context), m_elements(std::make_unique<Sheet>(3, 0)), m_unmarked(unmarked)
{
    m_elements->setColumnHeader(ElementColumn, QStringLiteral("Elemento"));
    m_elements->setColumnHeader(NumberColumn, QStringLiteral("Número"));
    m_elements->setColumnHeader(MarkColumn, markCaption);
    // Names and numbers come from the list; only the mark is the user's.
    m_elements->setColumnLocked(ElementColumn, true);
    m_elements->setColumnLocked(NumberColumn, true);
    m_elements->setColumnToolTip(MarkColumn, markTip);
    // Only a click on the mark column toggles the mark.
    connect(m_elements.get(), &Sheet::cellClicked, this, [this](int column, int row) {
        if (column == MarkColumn)
            toggleMark(row);
    });
}

ElementChoiceForm::~ElementChoiceForm() = default;

void ElementChoiceForm::toggleMark(int row)
{
    // Rows count from 1; a row outside the grid is ignored.
    if (row < 1 || row > m_elements->rowCount())
        return;
    // Only a mark of exactly "1" (spaces aside) counts as marked, so any other text toggles to
    // "1"; for example, "x" becomes "1", and "1" becomes the unmarked text.
    const bool marked = m_elements->text(MarkColumn, row).trimmed() == u"1";
    m_elements->setText(MarkColumn, row, marked ? m_unmarked : QStringLiteral("1"));
    emit controlChanged(QStringLiteral("Elementos"));
}

void ElementChoiceForm::onPick(const QString& name)
{
    try {
        if (name == u"FEmpresa")
            chooseClient();
        else if (name == u"FObra")
            chooseSite();
        else if (name == u"FFRente")
            fillLists();
        else if (name == u"FLista")
            fillElements();
    } catch (const DbError& error) {
        // A database error stops the chain at that box and is shown to the user instead of leaving
        // the pick.
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
}

void ElementChoiceForm::addElementsOfChosenList()
{
    // Group By makes each element and number pair appear once, even when the list has several rows
    // for it.
    QSqlQuery q = context().mainDb.exec(
        QStringLiteral("Select Elemento, Numero From ListaD Where Cliente=? And Obra=? And Frente=? And Lista=? "
                       "Group By Cliente, Obra, Frente, Lista, Elemento, Numero"),
        {control(QStringLiteral("FCEmpresa")).text(), control(QStringLiteral("FCObra")).text(),
         control(QStringLiteral("FFRente")).text(), control(QStringLiteral("FLista")).text()});
    std::vector<std::pair<QString, QString>> found;
    while (q.next())
        found.emplace_back(q.value(0).toString(), q.value(1).toString());
    // The grid grows once, then takes each row's two texts in one write.
    int row = m_elements->rowCount();
    // For example, with 2 rows there and 3 found, the grid grows to 5 rows and rows 3 to 5 are
    // written.
    m_elements->setRowCount(row + int(found.size()));
    for (const auto& [element, number] : found) {
        const CellText texts[] = {{ElementColumn, element}, {NumberColumn, number}};
        m_elements->setRowTexts(++row, texts);
    }
    emit controlChanged(QStringLiteral("Elementos"));
}

void ElementChoiceForm::userCellEdit(const QString& grid, int row, int column, const QString& text)
{
    if (grid != u"Elementos")
        return FormModel::userCellEdit(grid, row, column, text);
    // Edits outside the mark column or outside the rows are dropped without a message.
    if (row < 1 || row > m_elements->rowCount() || column != MarkColumn)
        return;
    m_elements->setText(column, row, text.trimmed());
    emit controlChanged(QStringLiteral("Elementos"));
}

void ElementChoiceForm::userCellClick(const QString& grid, int row, int column)
{
    if (grid != u"Elementos")
        return FormModel::userCellClick(grid, row, column);
    m_elements->setActiveCell(column, row);
    m_elements->userClick(column, row);
}

QString ElementChoiceForm::cellText(const QString& grid, int row, int column) const
{
    if (grid != u"Elementos")
        return FormModel::cellText(grid, row, column);
    return m_elements->text(column, row);
}

Sheet* ElementChoiceForm::gridSheet(const QString& grid)
{
    return grid == u"Elementos" ? m_elements.get() : nullptr;
}

} // namespace cv
