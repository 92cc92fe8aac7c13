/*
 * Reads a mark typed in a bar row and fills the row from it. readMark first checks the editor
 * option and the mark itself, then clears the row's flags and checks diameter, length and shape.
 * Only when all of them pass does TraeMarca write diameter, grade, unit weight and shape code. Any
 * refusal goes through refuse, which strips the row's bar. The chosen shape reaches the editor's
 * shapes concern through setShapeOnRow, and for shape 802 that waits on a question window.
 * provisionalMark builds a company mark from diameter, rounded length and shape letters, and
 * checkDuplicates offers to merge a row into an earlier equal one.
 */
#include "barlist/MarkReader.h"
#include "data/CatalogueCache.h"
#include "data/Database.h"

#include "forms/CircularStirrupQuestion.h"
#include "barlist/BarListSession.h"
#include "barlist/Marks.h"
#include "data/ValueText.h"

#include <cmath>
#include <QPointer>

namespace cv {

namespace {
const QString WireNotice = QStringLiteral("Este producto cumple con los requisitos de la norma NTC 5806, su uso y aplicación está "
                                          "regulada por el Reglamento Colombiano de Construcción Sismo Resistente NSR-10.");

// Scale handed to PartirMarca with the mark: 100 when the editor works in metres, otherwise 1.
int metreFactor(const BarListSession& editor)
{
    return editor.option(EditorOption::Metres) ? 100 : 1;
}
} // namespace

// The logo, dimensions and element weight are refreshed only when clearBar reports that it removed
// something, so refusing an already empty row does no further work.
void MarkReader::refuse(BarListSession& editor, int row)
{
    // Nothing of the bar the row held stays beside a mark that is not its own.
    if (editor.bars().clearBar(row)) {
        editor.showLogo();
        editor.clearDimensions();
        editor.refreshElementWeight();
    }
}

bool MarkReader::readMark(BarListSession& editor, int row)
{
    BarGrid& bars = editor.bars();
    Dialogs& dialogs = editor.dialogs();
    // The mark is upper-cased once, so the checks and the cells TraeMarca writes all see the same
    // upper-case text.
    const QString mark = bars.text(BarGrid::Mark, row).toUpper();
    // With the mark language off, nothing is read or changed and the caller gets false.
    if (!editor.option(EditorOption::MarkLanguage))
        return false;
    // This exact mark is refused after a notice, and its cell is emptied before refuse strips the
    // rest of the row.
    if (mark == u"21200R") {
        dialogs.message(QStringLiteral("Este producto no se fabrica, Por favor digite Otro"), Icon::Information, Buttons::Ok,
                        QStringLiteral("Advertencia"));
        bars.setText(BarGrid::Mark, row, QString());
        refuse(editor, row);
        return false;
    }
    const ParsedMark parsed = PartirMarca(mark, metreFactor(editor));
    if (!parsed.ok) {
        dialogs.message(QStringLiteral("Esta no es una marca valida, Por favor revise"), Icon::Error, Buttons::Ok);
        refuse(editor, row);
        return false;
    }
    // The length is rounded to the nearest whole number before the parity test. For example, 45.4
    // rounds to 45, leaves a remainder of 1 and is refused, while 45.6 rounds to 46 and passes.
    if (isStirrupShape(parsed.shapePart) && std::fmod(std::nearbyint(parsed.lengthCm), 2.0) != 0) {
        dialogs.message(QStringLiteral("La longitud del estribo debe ser un numero par, el que Ud. digito es Impar"),
                        Icon::Error, Buttons::Ok);
        refuse(editor, row);
        return false;
    }
    // The wire notice only informs; reading goes on.
    if (parsed.wire)
        dialogs.message(WireNotice, Icon::Information, Buttons::Ok, QStringLiteral("Advertencia"));
    // The mark names a new bar for the row: the flags of the bar it held go
    // (the checks below and the limits that follow set the new bar's own),
    // or they would be saved and sent with a bar that does not have them.
    bars.clearFlags(row);

    // An unknown diameter only warns here; validDiameter stays false, and the test before
    // TraeMarca then sends the row to refuse.
    const bool validDiameter = bars.diameterNames().contains(parsed.diameter);
    if (!validDiameter) {
        dialogs.message(QStringLiteral("Usted esta Utilizando la Marca Korvel Ulmec, El Diametro ") + parsed.diameter
                            + QStringLiteral(" No es un diametro valido"),
                        Icon::None, Buttons::Ok);
    } else if (parsed.lengthCm > 1200) {
        // Over 1200 cm, Yes keeps the length and sets TransportFlag to "3". No empties the Mark
        // cell, so hasText fails below and the row is refused.
        const Answer keep = editor.limitQuestions().message(QStringLiteral("La máxima longitud comercial de la barra No. ") + parsed.diameter
                                                + QStringLiteral(" es 12 m.\n\nSi necesita mayor longitud debe consultar con "
                                                                 "Korvel Ulmec.\n\nDesea dejar esta medida mayor a 12m"),
                                            Icon::Question, Buttons::YesNo);
        if (keep == Answer::Yes)
            bars.setText(BarGrid::TransportFlag, row, QStringLiteral("3"));
        else
            bars.setText(BarGrid::Mark, row, QString());
    }
    const Database& db = editor.context().mainDb;
    // An unknown shape also clears any transport flag set just above.
    const bool validShape = db.cache().existsOf(QStringLiteral("Select 1 From Marca Where Forma = ?"), parsed.shapePart);
    if (!validShape) {
        dialogs.message(QStringLiteral("Usted esta Utilizando la Marca Korvel Ulmec, La Figura ") + parsed.shapePart
                            + QStringLiteral(" No es una Figura Valida"),
                        Icon::None, Buttons::Ok);
        bars.setText(BarGrid::TransportFlag, row, QString());
    }
    // TraeMarca clears Length, so the parsed length is written back only after it succeeds.
    if (validDiameter && validShape && bars.hasText(BarGrid::Mark, row) && TraeMarca(editor, row, mark, parsed)) {
        bars.setText(BarGrid::Length, row, numberText(parsed.lengthCm));
        bars.colourRow(row); // a kept length over 12 m shows at once, dimensions typed or not
        return true;
    }
    refuse(editor, row);
    return false;
}

bool MarkReader::TraeMarca(BarListSession& editor, int row, const QString& mark, const ParsedMark& parsed)
{
    BarGrid& bars = editor.bars();
    // The mark value is emptied first, so a failed parse leaves it empty.
    editor.setMarkValue(QString());
    bars.setText(BarGrid::Mark, row, mark);
    // The company mark starts as the typed mark itself.
    bars.setText(BarGrid::CompanyMark, row, mark);
    if (!parsed.ok)
        return false;
    bars.setText(BarGrid::Diameter, row, parsed.diameter);
    editor.setMarkValue(numberText(parsed.lengthCm));
    const QVariant code = editor.context().mainDb.cache().scalarOf(QStringLiteral("Select Figura From Marca Where Forma = ?"),
                                                                   parsed.shapePart);
    bars.setText(BarGrid::ShapeCode, row, code.toString());
    bars.clearCells(row, BarGrid::Length, BarGrid::Length);
    bars.setText(BarGrid::Grade, row, editor.gradeFor(parsed.diameter));
    bars.setUnitWeight(row, bars.diameterWeight(parsed.diameter));

    QString shape = code.toString();
    // Answering Yes swaps 502 for 501 only in the code handed on; the ShapeCode cell keeps 502
    // until setShapeOnRow writes the final code.
    if (shape == u"502") {
        const Answer answer = editor.dialogs().message(
            QStringLiteral("En zonas de riesgo sísmico el código NSR-10 no permite estribos sin ganchos .\n\nDesea cambiar por "
                           "el estribo con ganchos a 135°"),
            Icon::Question, Buttons::YesNo);
        if (answer == Answer::Yes)
            shape = QStringLiteral("501");
    }
    editor.showLogo();
    // The cells from Picture to CodeFlag are cleared before the new shape fills them.
    bars.clearCells(row, BarGrid::Picture, BarGrid::CodeFlag);
    if (shape == u"802") {
        // The circle question answers later, when its window closes.
        QPointer<BarListSession> target(&editor);
        askCircularStirrup(editor.context(), [target, row](const QString& chosen) {
            if (target)
                setShapeOnRow(*target, row, chosen);
        });
    } else {
        setShapeOnRow(editor, row, shape);
    }
    return true;
}

void MarkReader::setShapeOnRow(BarListSession& editor, int row, const QString& code)
{
    editor.bars().setText(BarGrid::ShapeCode, row, code);
    editor.shapes().shapeFromMark(editor, row, code);
}

void MarkReader::provisionalMark(BarListSession& editor, int row)
{
    BarGrid& bars = editor.bars();
    // Without shape letters or a diameter, the company mark is left as it was. The length is
    // rounded to the nearest whole number before it goes into the mark.
    const QString forma = shapeLetters(editor.context().mainDb, bars.text(BarGrid::ShapeCode, row));
    if (forma.isEmpty() || !bars.hasText(BarGrid::Diameter, row))
        return;
    bars.setText(BarGrid::CompanyMark, row,
                 diameterNumber(bars.text(BarGrid::Diameter, row))
                     + numberText(std::nearbyint(leadingNumber(bars.text(BarGrid::Length, row)))) + forma);
}

} // namespace cv

namespace cv {

void MarkReader::checkDuplicates(BarListSession& editor, int row)
{
    BarGrid& bars = editor.bars();
    const QString mark = bars.text(BarGrid::CompanyMark, row);
    const QString diameter = bars.text(BarGrid::Diameter, row);
    // A typed mark, a diameter and a company mark are all needed before rows are compared.
    if (!bars.hasText(BarGrid::Mark, row) || diameter.isEmpty() || mark.isEmpty())
        return;
    int equal = 0;
    // Only the first equal row is kept; the loop stops once equal is set.
    for (const int other : bars.rowsWithCompanyMark(mark)) {
        if (equal)
            break;
        // Rows past rowCount, and indexed rows whose mark or diameter no longer match, are
        // skipped.
        if (other == row || other > bars.rowCount() || bars.text(BarGrid::CompanyMark, other) != mark
            || bars.text(BarGrid::Diameter, other) != diameter)
            continue;
        bool same = true;
        // Only this row's filled dimension cells, up to column 58, must agree; an empty cell
        // matches anything.
        for (int column = BarGrid::FirstDimension; column <= 58 && same; ++column) {
            const QString own = bars.text(column, row);
            same = own.isEmpty() || own == bars.text(column, other);
        }
        if (same)
            equal = other;
    }
    const double pieces = leadingNumber(bars.text(BarGrid::Pieces, row));
    // A merge is offered only when this row has a positive number of pieces.
    if (equal && pieces > 0) {
        const Answer answer = editor.dialogs().message(QStringLiteral("Esta Marca ya existe en la fila numero %1 desea que el "
                                                                      "sistema la sume la Cantidad")
                                                           .arg(equal),
                                                       Icon::Question, Buttons::YesNo);
        if (answer == Answer::Yes) {
            // On Yes, the pieces are added to the earlier row, so 6 here and 4 there give 10. This
            // row's cells 1 to 62 are cleared and turned white, and the cursor moves up one row
            // but never above row 1.
            const double total = leadingNumber(bars.text(BarGrid::Pieces, equal)) + pieces;
            bars.sheet().setBackColor(Block{1, row, 62, row}, Qt::white);
            bars.clearCells(row, 1, 62);
            bars.setText(BarGrid::Pieces, equal, numberText(total));
            bars.sheet().setActiveCell(BarGrid::LineWeight, std::max(1, row - 1));
            editor.setCurrentRow(std::max(1, row - 1));
            editor.refreshElementWeight();
        }
    }
    // The bar grid gets focus back whether or not a merge happened.
    editor.focusGrid(EditorGrid::Bars);
}

void MarkReader::shapeNameAndPicture(BarListSession& editor, int row, const QString& code)
{
    // Without a dimension grid the row still gets the shape's name and picture.
    BarGrid& bars = editor.bars();
    // Name and picture come from the cached Figuras table; an unknown code leaves the row
    // unchanged.
    const auto found = editor.context().mainDb.cache().rowsOf(QStringLiteral("Select Nombre, Imagen From Figuras Where Codigo = ?"), code);
    if (found.empty())
        return;
    // Only the first matching row is used.
    const QVariantList& shape = found.front();
    bars.setText(BarGrid::ShapeName, row, shape[0].toString());
    bars.setText(BarGrid::Picture, row, shape[1].toString());
    editor.showRowShape(row, editor.shapePicture(shape[1].toString()));
}

} // namespace cv
