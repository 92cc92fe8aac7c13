/*
 * Runs the dimension grid of a bar row. It loads a shape's lines from the catalogue, applies
 * formulas and locks, computes geometry, checks values and transport limits, copies the lines back
 * to the row and numbers the company mark. A shape goes setShape → applyShape → TraeFigura; a
 * typed value goes valueEdited → copyLine and setLengthFromGrid → geometry, and reaching the last
 * visible line runs endOfEntry. The row's value and type columns are the stored copy and the
 * dimension grid is the working copy; showRow rebuilds the grid from the row. FormulasMedidas
 * unlocks every line, so lockComputedLines has to follow any pass that writes values.
 */
#include "barlist/ShapeParts.h"
#include "data/CatalogueCache.h"
#include "data/Database.h"

#include "forms/CircularStirrupQuestion.h"
#include "barlist/DimensionRules.h"
#include "barlist/BarListSession.h"
#include "barlist/Marks.h"
#include "barlist/ShapeGeometry.h"
#include "barlist/TransportLimits.h"
#include "data/ValueText.h"

#include <QPointer>
#include <cmath>

namespace cv {

namespace {
const QString StirrupWithoutHooks = QStringLiteral("En zonas de riesgo sísmico el código NSR-10 no permite estribos sin ganchos .");
const QString StirrupWith90 = QStringLiteral("En zonas de riesgo sísmico el código NSR-10 no permite estribos con ganchos a 90°.");
const QString StirrupQuestion = QStringLiteral("\n\nDesea cambiar por el estribo con ganchos a 135°");

// Rounds to two decimals for display: 29.2893 becomes "29.29".
QString shownNumber(double value)
{
    return numberText(std::round(value * 100) / 100);
}
} // namespace

void ShapeParts::clearDimensions(BarListSession& editor)
{
    editor.dims().clear();
    editor.clearCutLengthLabel();
}

void ShapeParts::TraeFigura(BarListSession& editor, int row, const QString& code)
{
    BarGrid& bars = editor.bars();
    DimensionGrid& dims = editor.dims();
    const Database& db = editor.context().mainDb;
    shapeNameAndPicture(editor, row, code);
    bars.setText(BarGrid::ShapeCode, row, code);

    const bool standardHooks = editor.option(EditorOption::StandardHooks);
    const QString diameter = bars.text(BarGrid::Diameter, row);
    // The left join leaves Medida1 null when GanchoP has no row for the diameter; rows come in
    // letter order, and that order numbers the lines.
    const auto lines = db.cache().rowsOf(QStringLiteral("Select MedidaFigura.Letra, MedidaFigura.Tipo, MedidaFigura.Medida, MedidaFigura.Mostrar, "
                                         "MedidaFigura.Equivalente, GanchoP.Medida As Medida1 From MedidaFigura "
                                         "Left Join GanchoP On MedidaFigura.Diametro = GanchoP.Diametro "
                                         "Where MedidaFigura.Figura=? And MedidaFigura.Diametro=? Order By MedidaFigura.Letra"),
                          code, diameter);
    dims.clear();
    // At most 15 lines, one for each of the row's 15 value columns.
    dims.setLineCount(std::min(int(lines.size()), 15));
    // The row's letters, types and standard values go in as one write.
    std::vector<CellText> rowTexts;
    rowTexts.reserve(3 * dims.lineCount());
    QStringList letters;
    int k = 0;
    for (const QVariantList& q : lines) {
        if (k >= 15)
            break;
        ++k;
        const QString letter = q[0].toString();
        // The type is the first character in upper case, so a type text starting with "l" becomes
        // "L".
        const QString type = q[1].toString().left(1).toUpper();
        const double standard = q[2].toDouble();
        const QVariant custom = q[5];
        letters.append(letter);
        rowTexts.push_back({BarGrid::letterColumn(k), letter});
        rowTexts.push_back({BarGrid::typeColumn(k), type});
        // Only with standard hooks does the row get the catalogue values; otherwise it gets letter
        // and type alone.
        if (standardHooks)
            rowTexts.push_back({BarGrid::valueColumn(k), numberText(standard)});
        const int line = k; // the lines were made above
        dims.fillLine(line, letter, type);
        if (standardHooks) {
            // The GanchoP length replaces the catalogue value only on an L line whose value is not
            // 0 and differs from it: a catalogue value of 12 with a GanchoP value of 15 gives 15.
            const bool useCustom = !custom.isNull() && type == u"L" && standard != 0 && custom.toDouble() != standard;
            dims.setValue(line, numberText(useCustom ? custom.toDouble() : standard));
        } else if (type == u"G") {
            dims.setValue(line, numberText(standard));
        }
        // Mostrar 0 hides the line; a null Mostrar leaves it shown.
        if (q[3].toInt() == 0 && !q[3].isNull())
            dims.setHidden(line, true);
        const QString repeats = q[4].toString();
        if (!repeats.isEmpty()) {
            const int earlier = int(letters.indexOf(repeats)) + 1;
            if (earlier >= 1 && earlier < line)
                dims.setValueFormula(line, QStringLiteral("C%1").arg(earlier));
        }
    }
    bars.setRowTexts(row, rowTexts);
    dims.setVisible(true);
    // Comes last, after every value is written, so the computed lines end up locked.
    lockComputedLines(editor, code);
}

void ShapeParts::lockComputedLines(BarListSession& editor, const QString& code)
{
    DimensionGrid& dims = editor.dims();
    QList<int> lines;
    // The lines that geometry fills in: chord and rise for 801, the angles for 503; line numbers
    // beyond the grid are skipped.
    if (code == u"801")
        lines = {2, 3};
    else if (code == u"503")
        lines = {4, 6, 8};
    for (int line : lines)
        if (line <= dims.lineCount())
            dims.lockValue(line, true);
}

void ShapeParts::setShape(BarListSession& editor, int row, bool typedCode)
{
    const QString code = editor.bars().text(BarGrid::ShapeCode, row);
    if (code.isEmpty())
        return;
    if (code == u"802") {
        // The circle question answers when its window closes.
        QPointer<BarListSession> target(&editor);
        askCircularStirrup(editor.context(), [this, target, row, typedCode](const QString& chosen) {
            if (target)
                applyShape(*target, row, chosen, typedCode);
        });
        return;
    }
    applyShape(editor, row, code, typedCode);
}

void ShapeParts::applyShape(BarListSession& editor, int row, QString code, bool typedCode)
{
    BarGrid& bars = editor.bars();
    // Set before the question and again after it, because a Yes changes the code from 502 to 501.
    editor.dims().setCutLengthFormula(code);
    if (code == u"502") {
        // typedCode only chooses the wording: hooks at 90° for a typed code, no hooks otherwise.
        const QString text = (typedCode ? StirrupWith90 : StirrupWithoutHooks) + StirrupQuestion;
        if (editor.dialogs().message(text, Icon::Question, Buttons::YesNo) == Answer::Yes)
            code = QStringLiteral("501");
        editor.dims().setCutLengthFormula(code);
    }
    editor.showLogo();
    bars.clearCells(row, BarGrid::Picture, BarGrid::CodeFlag);
    bars.setText(BarGrid::ShapeCode, row, code);
    // Code 999 opens the shape picker instead of loading lines.
    if (code == u"999") {
        clearDimensions(editor);
        editor.showPicker(true); // the shape picker takes over
        return;
    }
    TraeFigura(editor, row, code);
    editor.focusFirstMissingDimension();
}

void ShapeParts::diameterChanged(BarListSession& editor, int row)
{
    // Re-applies the shape for the new diameter as a code that was not typed, since the lines
    // depend on the diameter.
    if (editor.bars().hasText(BarGrid::ShapeCode, row))
        setShape(editor, row, false);
}

void ShapeParts::shapeFromMark(BarListSession& editor, int row, const QString& code)
{
    BarGrid& bars = editor.bars();
    DimensionGrid& dims = editor.dims();
    dims.setCutLengthFormula(code);
    if (code == u"999") {
        clearDimensions(editor);
        editor.showPicker(true);
        return;
    }
    TraeFigura(editor, row, code);
    // A short shape with standard hooks gets its straight part from the mark's length.
    const double total = leadingNumber(editor.markValue());
    // Only shapes of one to three lines in standard-hook mode.
    if (editor.option(EditorOption::StandardHooks) && dims.lineCount() < 4 && dims.lineCount() >= 1) {
        const double line1 = dims.number(1);
        const double line3 = dims.lineCount() >= 3 ? dims.number(3) : 0;
        // line1 was read before this, so the straight part below uses the line's value from before
        // a mark ending in "R" overwrote it.
        if (bars.text(BarGrid::Mark, row).endsWith(u'R'))
            dims.setValue(1, numberText(total));
        if (line1 != 0 && dims.lineCount() >= 2) {
            const double straight = total - line1 - (line3 != 0 ? line3 : 0);
            dims.setValue(2, numberText(straight));
            bars.setText(BarGrid::valueColumn(2), row, numberText(straight));
        }
        // A first line still at 0 waits for its formula; checking it now
        // would refuse a valid mark with "Ninguna Dimension Puede Estar en O".
        if (!bars.text(BarGrid::ShapeName, row).contains(QStringLiteral("mm")) && dims.number(1) != 0)
            valueEdited(editor, 1);
    }
    FormulasMedidas(editor, row);
}

void ShapeParts::FormulasMedidas(BarListSession& editor, int row)
{
    BarGrid& bars = editor.bars();
    DimensionGrid& dims = editor.dims();
    const QString total = editor.markValue();
    const int last = dims.lastVisibleLine();
    int visible = 0;
    for (int line = 1; line <= dims.lineCount(); ++line)
        visible += !dims.isHidden(line);
    // With one visible line, that line (the last visible one) takes the mark's length directly,
    // and no formula is used.
    if (visible == 1 && !total.isEmpty())
        dims.setValue(last, total);
    // Every line is unlocked so that the formula can write; lockComputedLines locks the computed
    // ones again at the end.
    for (int line = 1; line <= dims.lineCount(); ++line)
        dims.lockValue(line, false);

    const Database& db = editor.context().mainDb;
    const QString shape = bars.text(BarGrid::ShapeCode, row);
    const QString diameter = bars.text(BarGrid::Diameter, row);
    const int hookMode = editor.option(EditorOption::StandardHooks) ? 1 : 0;
    auto find = [&](int mode) {
        const auto q = db.cache().rowsOf(QStringLiteral("Select Letra, Formula From MedidaFigura Where Figura=? And Formula<>'' "
                                                        "And GanchoE=? And Diametro=?"),
                                         shape, mode, diameter);
        // Only the first row found is used.
        return !q.empty() ? std::optional<std::pair<QString, QString>>({q[0][0].toString(), q[0][1].toString()})
                          : std::nullopt;
    };
    auto formula = find(hookMode);
    // In standard-hook mode, a shape with no formula for mode 1 falls back to its mode-0 formula.
    if (!formula && hookMode != 0)
        formula = find(0);
    if (formula && !total.isEmpty() && visible > 1) {
        // The mark's length is the grid's value "Valor": the catalogue's
        // formula goes in as written, read once per shape, not once per length.
        dims.setMarkLength(leadingNumber(total));
        for (int line = 1; line <= dims.lineCount(); ++line)
            if (dims.letter(line) == formula->first)
                dims.setValueFormula(line, formula->second);
    }
    lockComputedLines(editor, shape);
}

void ShapeParts::showRow(BarListSession& editor, int row)
{
    BarGrid& bars = editor.bars();
    DimensionGrid& dims = editor.dims();
    editor.showLogo();
    clearDimensions(editor);
    editor.setMarkValue(QString());
    editor.showRowShape(row, editor.shapePicture(bars.text(BarGrid::Picture, row)));

    const QString shape = bars.text(BarGrid::ShapeCode, row);
    dims.setCutLengthFormula(shape);
    // Lines are rebuilt from the row's letter columns; empty letters are skipped, and an empty
    // value leaves the line without one.
    for (int k = 1; k <= 15; ++k) {
        const QString letter = bars.text(BarGrid::letterColumn(k), row);
        if (letter.isEmpty())
            continue;
        const int line = dims.addLine(letter, bars.text(BarGrid::typeColumn(k), row));
        const QString value = bars.text(BarGrid::valueColumn(k), row);
        if (!value.isEmpty())
            dims.setValue(line, value);
    }
    const Database& db = editor.context().mainDb;
    const QString diameter = bars.text(BarGrid::Diameter, row);
    for (const QVariantList& hidden :
         db.cache().rowsOf(QStringLiteral("Select Letra From MedidaFigura Where Figura=? And Diametro=? And Mostrar=0"), shape, diameter))
        for (int line = 1; line <= dims.lineCount(); ++line)
            if (dims.letter(line) == hidden[0].toString())
                dims.setHidden(line, true);
    for (const QVariantList& repeats : db.cache().rowsOf(QStringLiteral("Select Letra, Equivalente From MedidaFigura Where Figura=? "
                                                                        "And Diametro=? And Equivalente<>'' Order By Letra"),
                                                         shape, diameter)) {
        // own or source stays 0 when its letter has no line, and the repeat is then skipped.
        int own = 0, source = 0;
        for (int line = 1; line <= dims.lineCount(); ++line) {
            if (dims.letter(line) == repeats[0].toString())
                own = line;
            if (dims.letter(line) == repeats[1].toString())
                source = line;
        }
        // A stored value typed over the repeat stays as stored: showing the
        // source's value instead would write it back on leaving the grid.
        if (own && source && (dims.value(own).isEmpty() || dims.number(own) == dims.number(source)))
            dims.setValueFormula(own, QStringLiteral("C%1").arg(source));
    }
    dims.setVisible(dims.lineCount() > 0);
    // The mark's total length, read again, keeps the derived dimension in force.
    if (editor.option(EditorOption::MarkLanguage)) {
        // The factor 100 makes a site in metres read lengths as metres.
        const ParsedMark parsed = PartirMarca(bars.text(BarGrid::Mark, row),
                                              editor.option(EditorOption::Metres) ? 100 : 1);
        if (parsed.ok) {
            editor.setMarkValue(numberText(parsed.lengthCm));
            // A zero length leaves the formulas alone.
            if (parsed.lengthCm != 0)
                FormulasMedidas(editor, row);
        }
    }
    lockComputedLines(editor, shape);
}

RowDimensions ShapeParts::copyDimensions(BarListSession& editor, int row)
{
    RowDimensions result;
    DimensionGrid& dims = editor.dims();
    // Every line's value and type go into the row in one write.
    const int lines = std::min(dims.lineCount(), 15);
    std::vector<CellText> texts;
    texts.reserve(2 * lines);
    for (int line = 1; line <= lines; ++line) {
        texts.push_back({BarGrid::valueColumn(line), dims.value(line)});
        texts.push_back({BarGrid::typeColumn(line), dims.type(line)});
    }
    editor.bars().setRowTexts(row, texts);
    // Hidden lines are not checked; a zero value counts as missing, and only L lines can count as
    // negative.
    for (int line = 1; line <= lines; ++line) {
        if (dims.isHidden(line))
            continue;
        if (dims.number(line) == 0)
            result.missing = true;
        if (dims.hasType(line, u"L") && dims.number(line) < 0)
            result.negative = true;
    }
    return result;
}

void ShapeParts::copyLine(BarListSession& editor, int row, int line)
{
    // Lines past 15 have no column in the row.
    if (line > 15)
        return;
    BarGrid& bars = editor.bars();
    bars.setText(BarGrid::valueColumn(line), row, editor.dims().value(line));
    bars.setText(BarGrid::typeColumn(line), row, editor.dims().type(line));
}

void ShapeParts::setLengthFromGrid(BarListSession& editor, int row)
{
    const QString cut = editor.dims().cutLength();
    if (cut.isEmpty())
        return;
    // Rounded to whole centimetres, halves to even: 300.5 becomes 300.
    const double length = std::nearbyint(leadingNumber(cut));
    editor.bars().setText(BarGrid::Length, row, numberText(length));
    editor.refreshElementWeight(); // the label `Total` follows the cut-length cell by itself
}

void ShapeParts::valueEdited(BarListSession& editor, int line)
{
    BarGrid& bars = editor.bars();
    DimensionGrid& dims = editor.dims();
    const int row = editor.currentRow();
    if (line < 1 || line > dims.lineCount() || row < 1)
        return;
    if (line == 1)
        bars.setText(BarGrid::FabricationFlag, row, QString());

    // Single lengths over 12 m are questioned.
    const double value = dims.number(line);
    const QString shape = bars.text(BarGrid::ShapeCode, row);
    // Over 1200 cm on an L line, except on arc 801; shape 000 gets the question about commercial
    // bar length.
    if (value > 1200 && dims.hasType(line, u"L") && shape != u"801") {
        const QString question = shape == u"000"
            ? QStringLiteral("La máxima longitud comercial de la barra No. ") + bars.text(BarGrid::Diameter, row)
                + QStringLiteral(" es 12 m.\n\nSi necesita mayor longitud debe consultar con Korvel Ulmec.\n\nDesea dejar esta "
                                 "medida mayor a 12m")
            : QStringLiteral("Más de 12 m. tiene problemas para el transporte.\n\nDesea dejar esta medida mayor de 12 m.");
        if (editor.limitQuestions().message(question, Icon::Question, Buttons::YesNo) != Answer::Yes) {
            // A refused length goes back to "0" and nothing is copied to the row.
            dims.setValue(line, QStringLiteral("0"));
            return;
        }
        // An accepted long length sets transport flag "3" on the row.
        bars.setText(BarGrid::TransportFlag, row, QStringLiteral("3"));
    }

    if (!dims.value(line).isEmpty()) {
        // Zero, negative and non-numeric values are refused when the cell has text; an empty cell
        // skips all of this.
        if (!(value > 0)) {
            editor.dialogs().message(QStringLiteral("Ninguna Dimension Puede Estar en O "), Icon::Error, Buttons::Ok);
            editor.focusGrid(EditorGrid::Dimensions);
            return;
        }
        // A value taken is marked in the title colour of an active window
        // (the light steel blue of today's desktops), with the grid's own
        // text: a dark fill with white text would look like the cell that
        // has the keyboard.
        dims.sheet().setBackColor(Block{DimensionGrid::Value, line, DimensionGrid::Value, line}, QColor(153, 180, 209));
        copyLine(editor, row, line);
        setLengthFromGrid(editor, row);
        checkTypedDimension(editor, line);
    }
    // Runs even when the edited cell is empty, so angles follow whatever sides the grid holds.
    geometry(editor, row);
    // Only a nonzero value on the last visible line ends the entry.
    if (line == dims.lastVisibleLine() && value != 0)
        endOfEntry(editor, row);
}

void ShapeParts::geometry(BarListSession& editor, int row)
{
    DimensionGrid& dims = editor.dims();
    const QString shape = editor.bars().text(BarGrid::ShapeCode, row);
    auto set = [&](int line, std::optional<double> v) {
        // Writes only a computed value on a line that exists, so an impossible input leaves the
        // line's previous value.
        if (v && line <= dims.lineCount())
            dims.setValue(line, shownNumber(*v));
    };
    // Missing lines read as 0, which the guards in ShapeGeometry turn into no value.
    auto at = [&](int line) { return line <= dims.lineCount() ? dims.number(line) : 0.0; };
    if (shape == u"408") {
        const auto angles = ShapeGeometry::triangle(at(3), at(5), at(7));
        set(2, angles.line2);
        set(4, angles.line4);
        set(6, angles.line6);
    } else if (shape == u"504") {
        const auto angles = ShapeGeometry::trapezoid504(at(3), at(7));
        set(6, angles.line6);
        set(8, angles.line8);
    } else if (shape == u"503") {
        const auto angles = ShapeGeometry::trapezoid503(at(3), at(5), at(7));
        set(4, angles.line4);
        set(6, angles.line6);
        set(8, angles.line8);
    } else if (shape == u"801") {
        const auto arc = ShapeGeometry::arc(at(1), at(4));
        set(2, arc.chord);
        set(3, arc.rise);
        // A rise over 240 cm does not fit on a truck.
        if (arc.rise && *arc.rise > 240) {
            editor.dialogs().message(QStringLiteral("Esta combinacion de medidas tiene Problemas de transporte"), Icon::None,
                                     Buttons::Ok);
            editor.bars().setText(BarGrid::TransportFlag, row, QStringLiteral("3"));
        }
    }
}

void ShapeParts::endOfEntry(BarListSession& editor, int row)
{
    BarGrid& bars = editor.bars();
    DimensionGrid& dims = editor.dims();
    // The transport check runs with the source "Medidas" before the lines are copied to the row.
    transportCheck(editor, row, QStringLiteral("Medidas"));
    for (int line = 1; line <= dims.lineCount(); ++line)
        copyLine(editor, row, line);
    setLengthFromGrid(editor, row);

    // The company mark, numbered for the site.
    const QString shape = bars.text(BarGrid::ShapeCode, row);
    // A shape with no letters gets no company mark.
    const QString forma = shapeLetters(editor.context().mainDb, shape);
    if (!forma.isEmpty() && bars.hasText(BarGrid::Diameter, row)) {
        const QString prefix = companyMarkPrefix(bars.text(BarGrid::Diameter, row), bars.text(BarGrid::Grade, row),
                                                 leadingNumber(bars.text(BarGrid::Length, row)), forma);
        std::array<double, 15> values{};
        for (int k = 1; k <= 15; ++k)
            values[k - 1] = leadingNumber(bars.text(BarGrid::valueColumn(k), row));
        QString code = shape;
        if (code.endsWith(u'A'))
            code.chop(1);
        // The first catalogue line's value for the code without a trailing "A"; with no row the
        // value converts to 0.
        const double firstDefault = editor.context().mainDb.cache()
                                        .scalarOf(QStringLiteral("Select Medida From MedidaFigura Where Figura=? And Diametro=? "
                                                                 "Order By Letra"),
                                                  code, bars.text(BarGrid::Diameter, row))
                                        .toDouble();
        try {
            const ListKey key = editor.listKey();
            bars.setText(BarGrid::CompanyMark, row,
                         assignCompanyMark(editor.context().mainDb, key.client, key.site, prefix, values, firstDefault).text);
        } catch (const DbError&) {
            bars.setText(BarGrid::CompanyMark, row, prefix); // the register is a convenience; keep the plain mark
        }
        checkDuplicates(editor, row);
    }
    setLengthFromGrid(editor, row);
    bars.colourRow(row);
    // A row that has pieces moves on to the next row's mark cell, capped at the last row;
    // otherwise the pieces cell is next.
    if (bars.hasText(BarGrid::Pieces, row)) {
        editor.showLogo();
        clearDimensions(editor);
        bars.sheet().setActiveCell(BarGrid::Mark, std::min(row + 1, bars.rowCount()));
    } else {
        bars.sheet().setActiveCell(BarGrid::Pieces, row);
    }
    editor.focusGrid(EditorGrid::Bars);
}

void ShapeParts::checkRow(BarListSession& editor, int row)
{
    // A row filled from a mark: its dimensions against the rules, then the limits.
    RevisarMedidas(editor);
    transportCheck(editor, row, QStringLiteral("Lista"));
}

void ShapeParts::transportCheck(BarListSession& editor, int row, const QString& source)
{
    BarGrid& bars = editor.bars();
    const DimensionGrid& dims = editor.dims();
    TransportRow input{bars.text(BarGrid::Diameter, row), bars.text(BarGrid::ShapeCode, row), {}, source,
                       bars.text(BarGrid::FabricationFlag, row)};
    for (int line = 1; line <= dims.lineCount(); ++line)
        input.lines.push_back({dims.sheet().text(DimensionGrid::Shown, line), dims.type(line), dims.number(line)});
    const TransportOutcome outcome = TransportLimits::PTransporte(input, editor.limitQuestions());
    // A row the limits empty is cleared whole, and the quantity and weight formulas are applied
    // again.
    if (outcome.emptyRow) {
        bars.clearCells(row, 1, BarGrid::ColumnCount);
        editor.applyQuantityFormulas();
        bars.applyElementWeightSum();
        editor.refreshElementWeight();
        return;
    }
    bars.setText(BarGrid::FabricationFlag, row, outcome.fabrication);
    bars.setText(BarGrid::TransportFlag, row, outcome.transport);
    bars.colourRow(row);
    if (outcome.focus == TransportOutcome::Focus::BarGrid)
        editor.focusGrid(EditorGrid::Bars);
}

void ShapeParts::dimensionEnter(BarListSession& editor)
{
    DimensionGrid& dims = editor.dims();
    const int active = dims.sheet().activeRow();
    const int last = dims.lastVisibleLine();
    const auto scope = editor.entry();
    // Enter acts only on the last visible line.
    if (last > 0 && active == last)
        valueEdited(editor, last);
}

void ShapeParts::dimensionKey(BarListSession& editor)
{
    // Typing into a length that the standard hooks fix explains why it cannot change.
    const DimensionGrid& dims = editor.dims();
    const int line = dims.sheet().activeRow();
    if (dims.sheet().activeColumn() != DimensionGrid::Value || line < 1 || line > dims.lineCount())
        return;
    // The warning comes only for a locked L line while standard hooks are on.
    if (dims.isValueLocked(line) && dims.hasType(line, u"L") && editor.option(EditorOption::StandardHooks)) {
        editor.dialogs().message(QStringLiteral("Esta trabajando con Gancho Estandar. Si desea cambiar la medida del gancho "
                                                "debe deshabilitar la casilla de Gancho Estandar"),
                                 Icon::Warning, Buttons::Ok);
        editor.focusGrid(EditorGrid::Dimensions);
    }
}

void ShapeParts::leaveDimensions(BarListSession& editor)
{
    DimensionGrid& dims = editor.dims();
    if (dims.lineCount() == 0)
        return;
    // A line without a value stops everything here, so nothing is checked or copied back.
    if (dims.firstLineWithoutValue()) {
        editor.dialogs().message(QStringLiteral("Recuerde que no se deben dejar valores en 0"), Icon::Information, Buttons::Ok);
        return;
    }
    RevisarMedidas(editor);
    const int row = editor.currentRow();
    BarGrid& bars = editor.bars();
    const QString forma = shapeLetters(editor.context().mainDb, bars.text(BarGrid::ShapeCode, row));
    if (!forma.isEmpty()) {
        const QString diameter = bars.text(BarGrid::Diameter, row);
        const double length = std::nearbyint(leadingNumber(bars.text(BarGrid::Length, row)));
        const QString prefix = companyMarkPrefix(diameter, bars.text(BarGrid::Grade, row), length, forma);
        // A mark numbered at the end of entry keeps the register's mark for
        // the row's data (dropping the number would give two different bars
        // one mark); other rows get the provisional mark.
        QString mark = prefix;
        // Only a row whose company mark is already this prefix with a number asks the register
        // again.
        if (isNumberedMark(bars.text(BarGrid::CompanyMark, row), prefix)) {
            std::array<double, 15> values{};
            // The values come from the dimension grid, not from the row's columns.
            for (int line = 1; line <= std::min(15, dims.lineCount()); ++line)
                values[line - 1] = dims.number(line);
            const ListKey key = editor.listKey();
            try {
                if (const auto known = registeredCompanyMark(editor.context().mainDb, key.client, key.site, prefix, values))
                    mark = known->text;
            } catch (const DbError&) {
                // the register is a convenience; the provisional mark stays
            }
        }
        bars.setText(BarGrid::CompanyMark, row, mark);
        // The user's mark is read as typed: its length in the site's unit (43L
        // is 300 cm on a site in metres), wire by its own diameter (55G300L).
        const ParsedMark typed = PartirMarca(bars.text(BarGrid::Mark, row).toUpper(),
                                             editor.option(EditorOption::Metres) ? 100 : 1);
        // A typed "4300L" matches diameter "4", length 300 and letters "L"; the diameter text,
        // rounded length and shape letters must all agree.
        const bool sameBar = typed.ok && typed.diameter == diameter && std::nearbyint(typed.lengthCm) == length
            && typed.shapePart == forma;
        if (editor.option(EditorOption::MarkLanguage) && !sameBar) {
            editor.dialogs().message(QStringLiteral("La Marca del Usuario no corresponde con los datos digitados. La Figura se "
                                                    "producirá según los datos y Marca Korvel"),
                                     Icon::Error, Buttons::Ok);
            editor.focusGrid(EditorGrid::Bars);
        }
        // Diameter 2, length 1200 and letters "R" give "21200R", which is refused: the row is
        // cleared and nothing is copied back.
        if (diameterNumber(diameter) + numberText(length) + forma == u"21200R") {
            editor.dialogs().message(QStringLiteral("Este producto no se fabrica, Por favor digite Otro"), Icon::Information,
                                     Buttons::Ok, QStringLiteral("Advertencia"));
            bars.clearCells(row, 1, BarGrid::ColumnCount);
            return;
        }
    }
    for (int line = 1; line <= dims.lineCount(); ++line)
        copyLine(editor, row, line);
}

void ShapeParts::setSequenceHooks(BarListSession& editor, int row, double length, const QString& hook1, const QString& hook2)
{
    DimensionGrid& dims = editor.dims();
    if (dims.lineCount() < 1)
        return;
    dims.setValue(1, hook1);
    int adjusted = 0;
    if (dims.lineCount() >= 2 && dims.sheet().heldText(DimensionGrid::Unit, 2) == u"cm")
        adjusted = 2;
    else if (dims.lineCount() >= 3 && dims.sheet().heldText(DimensionGrid::Unit, 3) == u"cm")
        adjusted = 3;
    if (adjusted) {
        // A length of 300 with hooks "15" and "15" gives 270.
        double value = length - leadingNumber(hook1);
        if (!hook2.isEmpty())
            value -= leadingNumber(hook2);
        dims.setValue(adjusted, numberText(value));
    }
    Q_UNUSED(row);
    // Running the last visible line through valueEdited may end the entry and number the mark.
    valueEdited(editor, dims.lastVisibleLine());
}

} // namespace cv
