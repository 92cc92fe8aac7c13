#include "exchange/FlatFileReplay.h"

#include "barlist/BarListSession.h"
#include "barlist/ListQueries.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/ValueText.h"

#include <QSqlQuery>

namespace cv {

namespace {
// The grid as after a save: empty rows, no dimensions, the logo.
void startNewElement(BarListSession& session)
{
    session.resetBars();
    session.clearDimensions();
    session.showLogo();
    session.setMarkValue(QString());
    session.setCurrentRow(1);
}

// The stub row the items section wrote for this identifier, into the header.
bool takeStub(BarListSession& session, const QString& identifier)
{
    const ListKey key = session.listKey();
    QSqlQuery stub = session.context().mainDb.exec(
        QStringLiteral("Select Elemento, Numero, CantidadE, Plano From ListaD Where Tipo='FI' And Cliente=? And Obra=? "
                       "And Frente=? And Lista=? And Numero=? And Plano=?"),
        {key.client, key.site, key.sector, key.list, identifier, identifier});
    if (!stub.next())
        return false;
    session.setHeader(HeaderField::Element, stub.value(0).toString());
    session.setHeader(HeaderField::Number, stub.value(1).toString());
    session.setHeader(HeaderField::Quantity, stub.value(2).toString());
    session.setHeader(HeaderField::Plan, stub.value(3).toString());
    return true;
}

bool gridHoldsAnElement(BarListSession& session)
{
    const BarGrid& bars = session.bars();
    return !bars.text(BarGrid::Mark, 1).isEmpty() && !bars.text(BarGrid::Pieces, 1).isEmpty();
}
} // namespace

FlatReplayOutcome replayFlatFileBars(BarListSession& session, const FlatFileContents& contents)
{
    FlatReplayOutcome outcome;
    int row = session.currentRow();
    for (const FlatElement& element : contents.elements) {
        if (gridHoldsAnElement(session)) {
            if (session.save()) {
                ++outcome.elementsSaved;
                // The list's weight shown counts what is stored now.
                const auto stored = ListQueries::listWeight(session.context().mainDb, session.listKey());
                session.setHeader(HeaderField::StoredWeight, stored ? numberText(*stored) : QString());
            }
            startNewElement(session);
        }
        if (takeStub(session, element.identifier)) {
            session.applyQuantityFormulas();
            row = 1;
        }
        for (const FlatBar& bar : element.bars) {
            if (bar.letter.isNull())
                continue;
            BarGrid& bars = session.bars();
            if (row >= bars.rowCount())
                bars.addRow();
            session.setCurrentRow(row);
            session.readMark(row, bar.mark());
            if (bars.text(BarGrid::ShapeCode, row).isEmpty()) {
                // Refused: the row is left for the next bar, as a user would.
                ++outcome.barsRefused;
                continue;
            }
            // The pieces as a value, not as a typed cell: typing them would ask
            // to merge every repeated mark of a detailing program's list.
            bars.setText(BarGrid::Pieces, row, QString::number(bar.pieces));
            ++outcome.barsWritten;
            ++row;
        }
        session.refreshElementWeight();
    }
    return outcome;
}

} // namespace cv
