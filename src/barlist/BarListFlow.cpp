// The bar grid's flow, top to bottom: an edited cell runs the header and row
// checks and then what its column means (mark, diameter, shape, pieces,
// shape code); a finished row asks for the next one and the element weight
// follows. Clicks show a stored row; rows are deleted; sequences of lengths
// are generated through the same flow a typed mark takes.
#include "barlist/BarListSession.h"
#include "data/CatalogueCache.h"
#include "data/Database.h"

#include "data/DbError.h"
#include "data/ValueText.h"
#include "forms/AppContext.h"
#include "forms/Dialogs.h"

#include <cmath>

namespace cv {

namespace {
// A refused edit: the cell is emptied and the edit ends quietly.
struct EditRefused {};
} // namespace

// Gives the help line shown when a bar cell is clicked. Only the mark, diameter, length and
// shape-name columns have help; any other column returns an empty string, so showHelp receives
// empty text.
QString barColumnHelp(int column)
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

void BarListSession::barCellEdited(int row, int column)
{
    // Marks are kept in upper case. The cell is rewritten only when the upper-case text differs,
    // so a mark that is already upper case gets no extra write.
    if (column == BarGrid::Mark) {
        const QString upper = m_bars.text(column, row).toUpper();
        if (upper != m_bars.text(column, row))
            m_bars.setText(column, row, upper);
    }
    m_bars.sheet().setActiveCell(column, row);
    m_currentRow = row;
    // The scope object lives until the method returns, so it spans the edit and both handlers.
    const auto scope = entry();
    // An EditRefused thrown anywhere in barEdited empties the edited cell. A DbError only shows
    // its description and leaves the typed text in place.
    try {
        barEdited(row, column);
    } catch (const EditRefused&) {
        m_bars.setText(column, row, QString());
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
}

void BarListSession::clickBarCell(int row, int column)
{
    // Clicks outside rows 1 to rowCount are ignored. Nothing is shown or locked for them.
    if (row < 1 || row > m_bars.rowCount())
        return;
    m_bars.sheet().setActiveCell(column, row);
    m_currentRow = row;
    m_shapes.showRow(*this, row);
    m_display->showHelp(barColumnHelp(column));
    // A click locks the working columns again after Ctrl+C unlocked them.
    if (!m_bars.workingColumnsLocked())
        m_bars.lockWorkingColumns(true);
}

void BarListSession::barRowsPasted(const PasteReport& report)
{
    // The fourth pasted field is the diameter whose weight the active row takes.
    const int row = m_bars.sheet().activeRow();
    // The diameter is read from the top row of the pasted block, three columns to the right of its
    // first column. Its weight is written to the active row, not to the block's row.
    const QString diameter = m_bars.text(report.block.normalized().column1 + 3, report.block.normalized().row1);
    m_bars.setUnitWeight(row, m_bars.diameterWeight(diameter));
    // Ten empty rows are appended at the end at once after a paste.
    m_bars.addRows(10);
    refreshElementWeight();
}

bool BarListSession::headerReadyForEdit(const QString& planMessage, bool moveFocus)
{
    // Fields are checked in this order, and only the first empty one is reported. The Plan entry
    // has an empty message, so each caller supplies its own plan text.
    const struct {
        HeaderField field;
        const char* message;
    } required[] = {
        {HeaderField::SiteCode, "Falta Seleccionar la Obra"},
        {HeaderField::Sector, "Identifique el frente de trabajo"},
        {HeaderField::List, "Falta Digitar el Nombre de la Cartavarra"},
        {HeaderField::Element, "Falta Seleccionar El Elemento"},
        {HeaderField::Number, "Falta Digitar la Identificación del Elemento"},
        {HeaderField::Quantity, "Falta Digitar la Cantidad de Elementos"},
        {HeaderField::Plan, ""},
    };
    for (const auto& r : required) {
        if (header(r.field).isEmpty()) {
            // The test reads the first character of the C string, so only the Plan entry's ""
            // falls back to planMessage.
            const QString message = *r.message ? QString::fromUtf8(r.message) : planMessage;
            dialogs().message(message, Icon::Warning, Buttons::Ok);
            // Bar edits pass true and move focus to the missing field. Item edits pass false and
            // leave focus in their grid.
            if (moveFocus)
                m_display->focusHeader(r.field);
            return false;
        }
    }
    return true;
}

void BarListSession::barEdited(int row, int column)
{
    // 1. The header must be complete.
    if (!headerReadyForEdit(QStringLiteral("Falta digitar la identificación del Plano. \r\r\nDe no necesitarla digite '1'"), true))
        throw EditRefused{};
    // 2. Every size group needs a grade.
    for (auto [w60, a37] : {std::pair{EditorOption::W60Group2, EditorOption::A37Group2},
                            std::pair{EditorOption::W60Group3, EditorOption::A37Group3},
                            std::pair{EditorOption::W60Group4, EditorOption::A37Group4}}) {
        // Each of size groups 2 to 4 must have the W60 option or the A37 option set. One group
        // with neither refuses the edit.
        if (!option(w60) && !option(a37)) {
            dialogs().message(QStringLiteral("Para poder digitar la lista es indispensable seleccionar la calidad del acero"),
                              Icon::Error, Buttons::Ok);
            throw EditRefused{};
        }
    }
    // 3. The previous row must be finished.
    if (row > 1 && !m_bars.hasText(BarGrid::LineWeight, row - 1)) {
        dialogs().message(QStringLiteral("No se he terminado de llenar la linea anterior"), Icon::Error, Buttons::Ok);
        m_display->focusGrid(EditorGrid::Bars);
        throw EditRefused{};
    }
    // 4. The grid keeps an empty row at its end.
    if (m_bars.isLastRow(row))
        m_bars.addRow();

    // 5. What the column means.
    const bool markLanguage = option(EditorOption::MarkLanguage);
    // Step 5 acts only on the mark, diameter, shape-name, pieces and shape-code columns. Edits to
    // other columns go straight on to steps 6 and 7.
    switch (column) {
    case BarGrid::Mark:
        if (markLanguage) {
            // A refused mark leaves the row unfilled: the dimension grid may
            // still show another row's dimensions, which must not be copied here.
            if (m_shapes.readMark(*this, row) && m_bars.hasText(BarGrid::ShapeCode, row)) {
                m_bars.sheet().setActiveCell(BarGrid::ShapeName, row);
                const RowDimensions dims = m_shapes.copyDimensions(*this, row);
                if (!dims.missing) {
                    m_shapes.checkRow(*this, row);
                    m_bars.colourRow(row);
                    m_display->focusGrid(EditorGrid::Bars);
                } else {
                    // When a dimension is missing, the row is neither checked nor coloured. The
                    // cursor goes to the gap instead.
                    focusFirstMissingDimension();
                }
            }
        } else {
            // Without mark language, a typed mark only moves the cursor on to the company mark.
            m_bars.sheet().setActiveCell(BarGrid::CompanyMark, row);
        }
        break;
    case BarGrid::Diameter: {
        const QString diameter = m_bars.text(BarGrid::Diameter, row);
        // The length and both weight columns are emptied before the new diameter is applied. This
        // keeps values from the old diameter off the row.
        m_bars.clearCells(row, BarGrid::Length, BarGrid::Length);
        m_bars.setUnitWeight(row, std::nullopt);
        if (diameter.contains(QStringLiteral("mm"))) {
            dialogs().message(QStringLiteral("Este producto cumple con los requisitos de la norma NTC 5806, su uso y aplicación "
                                             "está regulada por el Reglamento Colombiano de Construcción Sismo Resistente NSR-10."),
                              Icon::Information, Buttons::Ok, QStringLiteral("Advertencia"));
        }
        // The grade and the weight follow the new diameter. If the name has no weight,
        // setUnitWeight receives nullopt and columns 10 and 11 stay empty.
        m_bars.setText(BarGrid::Grade, row, gradeFor(diameter));
        m_bars.setUnitWeight(row, m_bars.diameterWeight(diameter));
        m_shapes.diameterChanged(*this, row);
        break;
    }
    case BarGrid::ShapeName: {
        const QString typed = m_bars.text(BarGrid::ShapeName, row);
        // The typed text is first matched as a shape name. If no shape has that name, the
        // upper-case text is matched as shape letters. If neither matches, the shape code cell
        // keeps its old value.
        QVariant code = m_context.mainDb.cache().scalar(QStringLiteral("Select Codigo From Figuras Where Nombre = ?"), {typed});
        // Shape letters typed instead of a name name their shape too.
        if (!code.isValid())
            code = m_context.mainDb.cache().scalar(QStringLiteral("Select Figura From Marca Where Forma = ?"), {typed.toUpper()});
        if (code.isValid())
            m_bars.setText(BarGrid::ShapeCode, row, code.toString());
        m_shapes.provisionalMark(*this, row);
        // The shape-name path passes false to setShape and the shape-code path passes true.
        // Otherwise both paths run the same two calls.
        m_shapes.setShape(*this, row, false);
        break;
    }
    case BarGrid::Pieces: {
        // The dimensions are copied before the mark-language test, so the copy runs in both modes.
        const RowDimensions dims = m_shapes.copyDimensions(*this, row);
        if (!markLanguage) {
            m_bars.sheet().setActiveCell(BarGrid::Length, row);
            break;
        }
        if (dims.negative) {
            dialogs().message(QStringLiteral("Esta marca genera un valor negativo por lo tanto no es valida, la Fila se borrara"),
                              Icon::Error, Buttons::Ok);
            // A mark that gives a negative dimension empties every column of the row, 1 to 63.
            m_bars.clearCells(row, 1, BarGrid::ColumnCount);
            showLogo();
            m_shapes.clearDimensions(*this);
        } else if (dims.missing) {
            dialogs().message(QStringLiteral("Se encuentran cotas sin valores por favor revise"), Icon::Error, Buttons::Ok);
            focusFirstMissingDimension();
        } else {
            m_shapes.checkDuplicates(*this, row);
            showLogo();
            m_shapes.clearDimensions(*this);
            // The row is done: on to the next one's mark (the working column
            // the cursor was once parked in cannot be seen, nor typed into safely).
            m_bars.sheet().setActiveCell(BarGrid::Mark, std::min(row + 1, m_bars.rowCount()));
        }
        break;
    }
    case BarGrid::ShapeCode:
        m_shapes.provisionalMark(*this, row);
        m_shapes.setShape(*this, row, true);
        break;
    default:
        break;
    }

    // 6. A finished bar asks for the next row.
    if (m_bars.rowHasBar(row)) {
        // Once a row holds a bar, the grid is made to keep an empty row after it.
        if (m_bars.isLastRow(row))
            m_bars.addRow();
        // With two rows, the first finished bar is followed by the empty row, so this writes the
        // element-weight sum.
        if (m_bars.rowCount() == 2)
            m_bars.applyElementWeightSum();
    }
    // 7. The element weight.
    refreshElementWeight();
}

void BarListSession::deleteBarRows(int firstRow, int lastRow)
{
    if (firstRow < 1 || lastRow < firstRow)
        return;
    // The whole block in one pass over the grid; the grid keeps one row.
    const int count = std::min(std::min(lastRow, m_bars.rowCount()) - firstRow + 1, m_bars.rowCount() - 1);
    if (count > 0)
        m_bars.deleteRows(firstRow, count);
    // The sum, the quantity formulas and (12, 1) are written again after the rows move. This still
    // runs when nothing was deleted.
    m_bars.applyElementWeightSum();
    m_bars.applyQuantity(header(HeaderField::Quantity));
    m_bars.setText(BarGrid::Work, 1, header(HeaderField::Quantity));
    refreshElementWeight();
    showLogo();
    m_shapes.clearDimensions(*this);
    int empty = 1;
    // The cursor goes to the first row with an empty mark. If marks fill rows 1 to 3, it lands on
    // row 4. If every row has a mark, it stops on the last row.
    while (empty < m_bars.rowCount() && m_bars.hasText(BarGrid::Mark, empty))
        ++empty;
    m_bars.sheet().setActiveCell(BarGrid::Mark, empty);
    m_currentRow = empty;
}

void BarListSession::sequence()
{
    // Sequences are made only in bar mode. They also need a client, but not the element quantity
    // that a typed edit requires.
    if (m_mode != GridMode::Bars)
        return;
    const struct {
        HeaderField field;
        const char* message;
    } required[] = {
        {HeaderField::ClientCode, "Para poder generar la secuencia es necesario que el Cliente este selecionado"},
        {HeaderField::SiteCode, "Para poder generar la secuencia es necesario que la Obra este selecionada"},
        {HeaderField::List, "Para poder generar la secuencia es necesario que la Cartavarra este digitada"},
        {HeaderField::Element, "Para poder generar la secuencia es necesario que el Elemento este digitado"},
        {HeaderField::Number, "Para poder generar la secuencia es necesario que el Numero este digitado"},
        {HeaderField::Plan, "Para poder generar la secuencia es necesario que el Plano este digitado"},
    };
    for (const auto& r : required) {
        if (header(r.field).isEmpty()) {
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
    // Cancelling a dialog counts as an empty answer. Any of the first six left empty ends the
    // sequence before a row is touched. The two hook answers may stay empty.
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
    // The step is rounded to a whole number. A step of 0.4 becomes 0 and is refused before any row
    // is written.
    const double step = std::nearbyint(leadingNumber(answers[4]));
    // A step that rounds to nothing (or goes backwards) would never reach the end.
    if (step <= 0) {
        dialogs().message(QStringLiteral("El valor del intervalo debe ser un número mayor que cero"), Icon::Error, Buttons::Ok);
        return;
    }
    // Mark language is switched on, so every generated mark goes through the mark branch of
    // barEdited.
    setOption(EditorOption::MarkLanguage, true);
    int row = m_currentRow >= 1 && m_currentRow <= m_bars.rowCount() ? m_currentRow : 1;
    // The lengths run from first to last inclusive. First 100, last 300 and step 50 give 100, 150,
    // 200, 250 and 300, which is five rows.
    for (double length = first; length <= last; length += step) {
        const QString mark = answers[0] + numberText(std::nearbyint(length)) + answers[1];
        typeCell(EditorGrid::Bars, row, BarGrid::Mark, mark);
        // Rows generated before a refused mark stay in the grid.
        if (!m_bars.hasText(BarGrid::Mark, row))
            return; // the mark was refused; its message said why
        typeCell(EditorGrid::Bars, row, BarGrid::Pieces, answers[5]);
        // Custom hooks are applied only when the first hook answer has text.
        if (!answers[6].isEmpty())
            m_shapes.setSequenceHooks(*this, row, length, answers[6], answers[7]);
        if (m_bars.isLastRow(row))
            m_bars.addRow();
        ++row;
        m_bars.sheet().setActiveCell(BarGrid::Mark, row);
        m_currentRow = row;
    }
}

} // namespace cv
