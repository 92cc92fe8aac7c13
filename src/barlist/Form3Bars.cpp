// The bar grid's events: an edited cell runs the header and row checks and
// then what its column means; clicks show a row; rows, elements and lists
// are deleted; sequences of lengths are generated.
#include "barlist/ElementStore.h"
#include "barlist/Form3.h"
#include "barlist/ListQueries.h"
#include "data/ValueText.h"

#include <cmath>

namespace cv {

namespace {
// A refused edit: the cell is emptied and the edit ends quietly.
struct EditRefused {};

const QString BarGridName = QStringLiteral("Lista");
} // namespace

QString Form3::cellText(const QString& grid, int row, int column) const
{
    if (grid == u"Medidas")
        return m_dims.sheet().text(column, row);
    if (grid == u"AStock")
        return m_stock.sheet().text(column, row);
    if (grid == u"MGanchoP")
        return m_hooks.text(column, row);
    if (grid == u"Mallas")
        return m_mesh.sheet().text(column, row);
    if (grid == u"FigurasKorvel")
        return m_strip.sheet().text(column, row);
    if (grid != BarGridName)
        return FormModel::cellText(grid, row, column);
    return m_bars.text(column, row);
}

void Form3::userCellEdit(const QString& grid, int row, int column, const QString& text)
{
    if (grid == u"MGanchoP") {
        if (!m_hooks.userEdit(column, row, text))
            throw FormError(QStringLiteral("La celda %1, %2 de la grilla MGanchoP está bloqueada").arg(row).arg(column));
        return;
    }
    if (grid == u"AStock" || grid == u"Mallas") {
        Sheet& sheet = grid == u"AStock" ? m_stock.sheet() : m_mesh.sheet();
        sheet.setActiveCell(column, row);
        if (!sheet.userEdit(column, row, text))
            throw FormError(QStringLiteral("La celda %1, %2 de la grilla %3 está bloqueada").arg(row).arg(column).arg(grid));
        return;
    }
    if (grid == u"Medidas") {
        m_dims.sheet().setActiveCell(column, row);
        if (!m_dims.sheet().userEdit(column, row, text))
            throw FormError(QStringLiteral("La celda %1, %2 de la grilla Medidas está bloqueada").arg(row).arg(column));
        return;
    }
    if (grid != BarGridName)
        return FormModel::userCellEdit(grid, row, column, text);
    if (row < 1 || row > m_bars.rowCount() || column < 1 || column > BarGrid::ColumnCount)
        throw FormError(QStringLiteral("La celda %1, %2 no existe en la grilla Lista").arg(row).arg(column));
    // The sheet refuses locked cells; its editFinished signal runs the rest.
    if (!m_bars.sheet().userEdit(column, row, text))
        throw FormError(QStringLiteral("La celda %1, %2 de la grilla Lista está bloqueada").arg(row).arg(column));
}

void Form3::userCellClick(const QString& grid, int row, int column)
{
    if (grid == u"FigurasKorvel") {
        m_strip.sheet().userClick(column, row);
        return;
    }
    if (grid != BarGridName)
        return FormModel::userCellClick(grid, row, column);
    m_bars.sheet().userClick(column, row);
}

void Form3::connectBarGrid()
{
    Sheet& sheet = m_bars.sheet();
    connect(&sheet, &Sheet::editFinished, this, [this](int column, int row, bool changed) {
        if (changed)
            barCellEdited(row, column);
    });
    connect(&sheet, &Sheet::cellClicked, this, [this](int column, int row) { barCellClicked(row, column); });
    connect(&sheet, &Sheet::activeCellChanged, this, [this](int column, int row) {
        setHelp(columnHelp(column));
        // Column 5 of a row without a shape opens the picker; a row with one closes it.
        if (column == BarGrid::ShapeName)
            showPicker(m_bars.text(BarGrid::ShapeCode, row).isEmpty());
    });
    connect(&sheet, &Sheet::cellRightClicked, this, [this](int column, int row) {
        if (column == BarGrid::ShapeName) {
            m_currentRow = row;
            showPicker(true);
        }
    });
    connect(&sheet, &Sheet::rowHeaderRightClicked, this, [this](int row) {
        // The main window's row pop-up deletes from this grid while it is open.
        PopupRecord& popup = context().popup;
        popup.window = name();
        popup.grid = BarGridName;
        popup.row = row;
        const Sheet& s = m_bars.sheet();
        const bool inSelection = row >= s.selectionFirstRow() && row <= s.selectionLastRow();
        popup.firstRow = inSelection ? s.selectionFirstRow() : row;
        popup.lastRow = inSelection ? s.selectionLastRow() : row;
    });
    // Ctrl+C frees the working columns for copying whole rows.
    connect(&sheet, &Sheet::copied, this, [this](const Block&) { m_bars.lockWorkingColumns(false); });
    connect(&sheet, &Sheet::pasted, this, [this](const PasteReport& report) { barRowsPasted(report); });
}

QString Form3::columnHelp(int column)
{
    switch (column) {
    case BarGrid::Mark:
        return QStringLiteral("Recuerde que la forma de Digitar es Primero el Diametro luego la Longitud total por ultimo "
                              "la figura '4300L'");
    case BarGrid::Diameter: return QStringLiteral("Selecione el Diametro de la barra que va a usar");
    case BarGrid::Length: return QStringLiteral("Digite la Longitud total de corte");
    case BarGrid::ShapeName: return QStringLiteral("De click derecho para ver las figuras disponibles");
    default: return {};
    }
}

void Form3::barCellEdited(int row, int column)
{
    if (column == BarGrid::Mark) {
        const QString upper = m_bars.text(column, row).toUpper();
        if (upper != m_bars.text(column, row))
            m_bars.setText(column, row, upper);
    }
    m_bars.sheet().setActiveCell(column, row);
    m_currentRow = row;
    try {
        barEdited(row, column);
    } catch (const EditRefused&) {
        m_bars.setText(column, row, QString());
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
}

void Form3::barCellClicked(int row, int column)
{
    if (row < 1 || row > m_bars.rowCount())
        return;
    m_bars.sheet().setActiveCell(column, row);
    m_currentRow = row;
    m_parts->showRow(*this, row);
    setHelp(columnHelp(column));
    if (!m_bars.workingColumnsLocked())
        m_bars.lockWorkingColumns(true);
}

void Form3::barRowsPasted(const PasteReport& report)
{
    // The fourth pasted field is the diameter whose weight the active row takes.
    const int row = m_bars.sheet().activeRow();
    const QString diameter = m_bars.text(report.block.normalized().column1 + 3, report.block.normalized().row1);
    m_bars.setUnitWeight(row, m_bars.diameterWeight(diameter));
    for (int i = 0; i < 10; ++i)
        m_bars.addRow();
    refreshElementWeight();
}

bool Form3::headerReadyForEdit(const QString& planMessage, bool moveFocus)
{
    const struct {
        const char* control;
        const char* message;
    } required[] = {
        {"FCObra", "Falta Seleccionar la Obra"},
        {"FFRente", "Identifique el frente de trabajo"},
        {"FLista", "Falta Digitar el Nombre de la Cartavarra"},
        {"FElemento", "Falta Seleccionar El Elemento"},
        {"FNumero", "Falta Digitar la Identificación del Elemento"},
        {"FCantidad", "Falta Digitar la Cantidad de Elementos"},
        {"FPlano", ""},
    };
    for (const auto& r : required) {
        if (control(QString::fromLatin1(r.control)).text().isEmpty()) {
            const QString message = *r.message ? QString::fromUtf8(r.message) : planMessage;
            dialogs().message(message, Icon::Warning, Buttons::Ok);
            if (moveFocus)
                requestFocus(QString::fromLatin1(r.control) == u"FCObra" ? QStringLiteral("FObra") : QString::fromLatin1(r.control));
            return false;
        }
    }
    return true;
}

void Form3::barEdited(int row, int column)
{
    // 1. The header must be complete.
    if (!headerReadyForEdit(QStringLiteral("Falta digitar la identificación del Plano. \r\r\nDe no necesitarla digite '1'"), true))
        throw EditRefused{};
    // 2. Every size group needs a grade.
    for (const char* group : {"2", "3", "4"}) {
        if (!control(QStringLiteral("VK60N") + QLatin1String(group)).checked()
            && !control(QStringLiteral("A37N") + QLatin1String(group)).checked()) {
            dialogs().message(QStringLiteral("Para poder digitar la lista es indispensable seleccionar la calidad del acero"),
                              Icon::Error, Buttons::Ok);
            throw EditRefused{};
        }
    }
    // 3. The previous row must be finished.
    if (row > 1 && m_bars.text(BarGrid::LineWeight, row - 1).isEmpty()) {
        dialogs().message(QStringLiteral("No se he terminado de llenar la linea anterior"), Icon::Error, Buttons::Ok);
        requestFocus(BarGridName);
        throw EditRefused{};
    }
    // 4. The grid keeps an empty row at its end.
    if (m_bars.isLastRow(row))
        m_bars.addRow();

    // 5. What the column means.
    const bool markLanguage = control(QStringLiteral("FMarca")).checked();
    switch (column) {
    case BarGrid::Mark:
        if (markLanguage) {
            m_parts->readMark(*this, row);
            // A refused mark leaves the row unfilled: the dimension grid may
            // still show another row's dimensions, which must not be copied here.
            if (!m_bars.text(BarGrid::Mark, row).isEmpty() && !m_bars.text(BarGrid::ShapeCode, row).isEmpty()) {
                m_bars.sheet().setActiveCell(BarGrid::ShapeName, row);
                const RowDimensions dims = m_parts->copyDimensions(*this, row);
                if (!dims.missing) {
                    m_parts->checkRow(*this, row);
                    m_bars.colourRow(row);
                    requestFocus(BarGridName);
                } else {
                    focusFirstMissingDimension();
                }
            }
        } else {
            m_bars.sheet().setActiveCell(BarGrid::CompanyMark, row);
        }
        break;
    case BarGrid::Diameter: {
        const QString diameter = m_bars.text(BarGrid::Diameter, row);
        m_bars.clearCells(row, BarGrid::Length, BarGrid::Length);
        m_bars.setUnitWeight(row, std::nullopt);
        if (diameter.contains(QStringLiteral("mm"))) {
            dialogs().message(QStringLiteral("Este producto cumple con los requisitos de la norma NTC 5806, su uso y aplicación "
                                             "está regulada por el Reglamento Colombiano de Construcción Sismo Resistente NSR-10."),
                              Icon::Information, Buttons::Ok, QStringLiteral("Advertencia"));
        }
        m_bars.setText(BarGrid::Grade, row, gradeFor(diameter));
        m_bars.setUnitWeight(row, m_bars.diameterWeight(diameter));
        m_parts->diameterChanged(*this, row);
        break;
    }
    case BarGrid::ShapeName: {
        const QString typed = m_bars.text(BarGrid::ShapeName, row);
        QVariant code = context().mainDb.scalar(QStringLiteral("Select Codigo From Figuras Where Nombre = ?"), {typed});
        // Shape letters typed instead of a name name their shape too.
        if (!code.isValid())
            code = context().mainDb.scalar(QStringLiteral("Select Figura From Marca Where Forma = ?"), {typed.toUpper()});
        if (code.isValid())
            m_bars.setText(BarGrid::ShapeCode, row, code.toString());
        m_parts->provisionalMark(*this, row);
        m_parts->setShape(*this, row, false);
        break;
    }
    case BarGrid::Pieces: {
        const RowDimensions dims = m_parts->copyDimensions(*this, row);
        if (!markLanguage) {
            m_bars.sheet().setActiveCell(BarGrid::Length, row);
            break;
        }
        if (dims.negative) {
            dialogs().message(QStringLiteral("Esta marca genera un valor negativo por lo tanto no es valida, la Fila se borrara"),
                              Icon::Error, Buttons::Ok);
            m_bars.clearCells(row, 1, BarGrid::ColumnCount);
            showLogo();
            m_parts->clearDimensions(*this);
        } else if (dims.missing) {
            dialogs().message(QStringLiteral("Se encuentran cotas sin valores por favor revise"), Icon::Error, Buttons::Ok);
            focusFirstMissingDimension();
        } else {
            m_parts->checkDuplicates(*this, row);
            showLogo();
            m_parts->clearDimensions(*this);
            // The row is done: on to the next one's mark (the working column
            // the cursor was once parked in cannot be seen, nor typed into safely).
            m_bars.sheet().setActiveCell(BarGrid::Mark, std::min(row + 1, m_bars.rowCount()));
        }
        break;
    }
    case BarGrid::ShapeCode:
        m_parts->provisionalMark(*this, row);
        m_parts->setShape(*this, row, true);
        break;
    default:
        break;
    }

    // 6. A finished bar asks for the next row.
    if (m_bars.rowHasBar(row)) {
        if (m_bars.isLastRow(row))
            m_bars.addRow();
        if (m_bars.rowCount() == 2)
            m_bars.applyElementWeightSum();
    }
    // 7. The element weight.
    refreshElementWeight();
}

void Form3::focusFirstMissingDimension()
{
    if (const int line = m_dims.firstLineWithoutValue())
        m_dims.sheet().setActiveCell(DimensionGrid::Value, line);
    requestFocus(QStringLiteral("Medidas"));
}

QString Form3::gradeFor(const QString& diameter) const
{
    if (diameter.contains(QStringLiteral("mm")))
        return QStringLiteral("A485");
    const double d = leadingNumber(diameter);
    const QString group = d == 2 ? QStringLiteral("2") : d == 3 ? QStringLiteral("3") : QStringLiteral("4");
    if (control(QStringLiteral("A37N") + group).checked())
        return QStringLiteral("A37");
    if (control(QStringLiteral("VK60N") + group).checked())
        return QStringLiteral("W60");
    return QString();
}

void Form3::barGridFocus(bool focused)
{
    const int row = focused ? m_currentRow : m_bars.sheet().activeRow();
    if (row < 1 || row > m_bars.rowCount())
        return;
    m_currentRow = row;
    const bool flagged = m_bars.rowColour(row) != QColor(Qt::white);
    if (focused || flagged)
        m_bars.colourRow(row);
    else
        m_bars.sheet().setBackColor(Block{1, row, BarGrid::LineWeight, row}, QColor(240, 240, 240));
}

void Form3::deleteGridRows(const QString& grid, int firstRow, int lastRow)
{
    if (grid == u"AStock" || grid == u"Mallas") {
        Sheet& sheet = grid == u"AStock" ? m_stock.sheet() : m_mesh.sheet();
        const int count = std::min(lastRow, sheet.rowCount()) - firstRow + 1;
        for (int i = 0; i < count && sheet.rowCount() > 1; ++i)
            sheet.deleteRows(firstRow, 1);
        if (grid == u"AStock")
            m_stock.applyElementWeightSum();
        else
            m_mesh.applyElementWeightSum();
        const QString weight = grid == u"AStock" ? m_stock.elementWeight() : m_mesh.elementWeight();
        control(QStringLiteral("FPesoE")).setText(weight.isEmpty() ? QString() : QString::number(std::llround(leadingNumber(weight))));
        updateListWeight();
        return;
    }
    if (grid != BarGridName)
        return FormModel::deleteGridRows(grid, firstRow, lastRow);
    deleteSelectedRows(firstRow, lastRow);
}

void Form3::deleteSelectedRows(int firstRow, int lastRow)
{
    if (firstRow < 1 || lastRow < firstRow)
        return;
    const int count = std::min(lastRow, m_bars.rowCount()) - firstRow + 1;
    for (int i = 0; i < count && m_bars.rowCount() > 1; ++i)
        m_bars.deleteRow(firstRow);
    m_bars.applyElementWeightSum();
    m_bars.applyQuantity(control(QStringLiteral("FCantidad")).text());
    m_bars.setText(BarGrid::Work, 1, control(QStringLiteral("FCantidad")).text());
    refreshElementWeight();
    showLogo();
    m_parts->clearDimensions(*this);
    int empty = 1;
    while (empty < m_bars.rowCount() && !m_bars.text(BarGrid::Mark, empty).isEmpty())
        ++empty;
    m_bars.sheet().setActiveCell(BarGrid::Mark, empty);
    m_currentRow = empty;
}

void Form3::deleteElementOrList()
{
    const ElementKey key = elementKey();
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
        selectList();
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
}

void Form3::resetAfterDelete()
{
    resetElement();
    control(QStringLiteral("FNumero")).setEnabled(true);
    for (const char* weight : {"FPesoE", "FPesoL", "FPesoT"})
        control(QString::fromLatin1(weight)).setText(QString());
}

void Form3::sequence()
{
    if (!control(BarGridName).visible())
        return;
    const struct {
        const char* control;
        const char* message;
    } required[] = {
        {"FCCliente", "Para poder generar la secuencia es necesario que el Cliente este selecionado"},
        {"FCObra", "Para poder generar la secuencia es necesario que la Obra este selecionada"},
        {"FLista", "Para poder generar la secuencia es necesario que la Cartavarra este digitada"},
        {"FElemento", "Para poder generar la secuencia es necesario que el Elemento este digitado"},
        {"FNumero", "Para poder generar la secuencia es necesario que el Numero este digitado"},
        {"FPlano", "Para poder generar la secuencia es necesario que el Plano este digitado"},
    };
    for (const auto& r : required) {
        if (control(QString::fromLatin1(r.control)).text().isEmpty()) {
            dialogs().message(QString::fromUtf8(r.message), Icon::Error, Buttons::Ok);
            return;
        }
    }
    const struct {
        const char* prompt;
        const char* title;
        const char* def;
    } questions[] = {
        {"Digite El Diametro", "Secuencias Diametro", ""},
        {"Digite la Figura use C,L,U,E,R,S", "Secuencias Figura", "U"},
        {"Digite la Longitud Inicial", "Secuencias Longitud Inicial", ""},
        {"Digite la Longitud Final", "Secuencias Longitud Final", ""},
        {"Digite el Valor del Intervalo", "Secuencias Valor del Intervalo", ""},
        {"Digite la cantidad unitaria de cada item", "Secuencias Cantidad de Items", ""},
        {"Digite el Gancho 1 Personalizado", "Secuencias Gancho 1", ""},
        {"Digite el Gancho 2 Personalizado", "Secuencias Gancho 2", ""},
    };
    QStringList answers;
    for (int i = 0; i < 8; ++i) {
        const auto answer = dialogs().input(QString::fromUtf8(questions[i].prompt), QString::fromUtf8(questions[i].title),
                                            QString::fromUtf8(questions[i].def));
        const QString text = answer.value_or(QString());
        if (i < 6 && text.isEmpty())
            return;
        answers << text;
    }
    const double first = leadingNumber(answers[2]);
    const double last = leadingNumber(answers[3]);
    const double step = std::nearbyint(leadingNumber(answers[4]));
    // A step that rounds to nothing (or goes backwards) would never reach the end.
    if (step <= 0) {
        dialogs().message(QStringLiteral("El valor del intervalo debe ser un número mayor que cero"), Icon::Error, Buttons::Ok);
        return;
    }
    control(QStringLiteral("FMarca")).setChecked(true);
    int row = m_currentRow >= 1 && m_currentRow <= m_bars.rowCount() ? m_currentRow : 1;
    for (double length = first; length <= last; length += step) {
        const QString mark = answers[0] + numberText(std::nearbyint(length)) + answers[1];
        userCellEdit(BarGridName, row, BarGrid::Mark, mark);
        if (m_bars.text(BarGrid::Mark, row).isEmpty())
            return; // the mark was refused; its message said why
        userCellEdit(BarGridName, row, BarGrid::Pieces, answers[5]);
        if (!answers[6].isEmpty())
            m_parts->setSequenceHooks(*this, row, length, answers[6], answers[7]);
        if (m_bars.isLastRow(row))
            m_bars.addRow();
        ++row;
        m_bars.sheet().setActiveCell(BarGrid::Mark, row);
        m_currentRow = row;
    }
}

} // namespace cv
