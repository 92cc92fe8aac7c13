/*
 * Offers annealed wire in coils for a bar list that has none and, when the user accepts a
 * quantity, stores it as a stock row. RevisaAlambreNegro first looks for an existing wire row and
 * asks whether to order wire. It then derives a proposal from the weight of the list's bars and
 * asks for a quantity, passing each answer through readWireAnswer, until the user skips or gives
 * an accepted quantity. Finally, in one transaction, it appends a row to the list's "Productos
 * Stock" element and rewrites that element's weight.
 */
#include "exchange/RevisaAlambreNegro.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "data/ValueText.h"
#include "forms/Dialogs.h"

#include <QRegularExpression>
#include <cmath>

namespace cv {

namespace {

// These four values, together with type "PS", identify the stock element that every wire row goes
// into; stockElement builds that filter from them.
const QString StockElement = QStringLiteral("Productos Stock");
const QString StockNumber = QStringLiteral("PS001");
const QString StockPlan = QStringLiteral("001");
const QString WireItem = QStringLiteral("01");

Where stockElement(const ListKey& key)
{
    return key.where().eq(QStringLiteral("Elemento"), StockElement).eq(QStringLiteral("Numero"), StockNumber)
        .eq(QStringLiteral("Plano"), StockPlan).eq(QStringLiteral("Tipo"), QStringLiteral("PS"));
}

QString wholeNumber(double value) { return numberText(std::nearbyint(value)); }

} // namespace

// A cancelled box (no value) and a blank or all-space answer both give Skip. For example, "50" and
// "50." are accepted as 50 and "0" gets its own message. "-25", "10", "30" and "37.5" get the
// multiples message, and so do "1e3" and "2,5", which the pattern refuses.
WireAnswer readWireAnswer(const std::optional<QString>& answer)
{
    const QString text = answer ? answer->trimmed() : QString();
    if (text.isEmpty())
        return {};
    const QString multiples = QStringLiteral("Este producto solo se vende en multiplos de 25 kilos con minimo de 25 kilos");
    // A typed quantity: digits with an optional period and decimals. Anything
    // else ("abc", "25 kg", "2,5") is not a quantity and is refused like a
    // quantity that is not a multiple of 25, so the box is asked again.
    static const QRegularExpression quantity(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!quantity.match(text).hasMatch() || !ok || !std::isfinite(value))
        return {WireAnswer::Refused, multiples, 0};
    if (value == 0)
        return {WireAnswer::Refused, QStringLiteral("El valor no puede ser 0"), 0};
    // The upper bound keeps the cast to int in range, so an accepted value is whole, at least 25
    // and a multiple of 25.
    if (value < 25 || value > 1e9 || std::floor(value) != value || std::fmod(value, 25.0) != 0)
        return {WireAnswer::Refused, multiples, 0};
    return {WireAnswer::Accepted, {}, static_cast<int>(value)};
}

bool RevisaAlambreNegro(const Database& db, Dialogs& dialogs, const ListKey& key)
{
    // Any stock row with mark "01" in this list counts as wire already ordered, and then nothing
    // is asked.
    const Where ordered = key.where().eq(QStringLiteral("Tipo"), QStringLiteral("PS")).eq(QStringLiteral("Marca"), WireItem);
    if (db.exists(QStringLiteral("Select * From ListaD") + ordered.sql(), ordered.values()))
        return false;
    if (dialogs.message(QStringLiteral("Se ha detectado que no ha pedido Alambre Recocido en rollo, Desea pedirlo?"),
                        Icon::Question, Buttons::YesNo)
        != Answer::Yes)
        return false;

    const Where bars = key.where().eq(QStringLiteral("Tipo"), QStringLiteral("FI"));
    const QVariant barWeight = db.scalar(QStringLiteral("Select Sum(PesoT) As Peso From ListaD") + bars.sql(), bars.values());
    // The sum over no bar rows is NULL, so a list without "FI" rows ends here, after the Yes, with
    // nothing added.
    if (barWeight.isNull())
        return false;
    const double weight = barWeight.toDouble();
    // The wire is 25 kg per 1000 kg of bars, rounded to whole kilos, and the proposal is that
    // rounded to the nearest multiple of 25. For example, 3400 kg of bars gives 85 kg and a
    // proposal of 75.
    const double wire = std::nearbyint(weight * 25 / 1000);
    const QString proposed = numberText(25 * std::nearbyint(wire / 25));
    const QString prompt = QStringLiteral("El peso de la lista es ") + wholeNumber(weight) + QStringLiteral(" Kilos que equivale a ")
        + numberText(wire) + QStringLiteral(" kilos de alambre recocido en rollo.") + QStringLiteral("\n\r")
        + QStringLiteral("Digite o acepte la cantidad deseada en múltiplos de 25 kilogramos.") + QStringLiteral("\n\r")
        + QStringLiteral("Si no requiere solicitar pulse cancelar.");

    int kilos = 0;
    // Each refusal shows its message and asks again with the same prompt and proposal; only Skip
    // or Accepted leaves the loop.
    for (;;) {
        const WireAnswer answer = readWireAnswer(dialogs.input(prompt, QString(), proposed));
        if (answer.kind == WireAnswer::Skip)
            return false;
        if (answer.kind == WireAnswer::Accepted) {
            kilos = answer.kilos;
            break;
        }
        dialogs.message(answer.refusal, Icon::Error, Buttons::Ok);
    }

    // The new row and the element weight that includes it go in together.
    Transaction transaction(db);
    const Where element = stockElement(key);
    const QVariant last = db.scalar(QStringLiteral("Select Fila From ListaD") + element.sql() + QStringLiteral(" Order By Fila desc"),
                                    element.values());
    // The new row follows the first Fila of the descending order, so a last Fila of "3" gives 4,
    // and an element without rows starts at 1.
    const int row = last.isNull() ? 1 : static_cast<int>(leadingNumber(last.toString())) + 1;

    Statement insert;
    insert.reset();
    const auto text = [&insert](const char* name, const QString& value) {
        insert.addField(QString::fromLatin1(name), value, FieldKind::Text, StatementMode::Insert);
    };
    const auto number = [&insert](const char* name, double value) {
        insert.addField(QString::fromLatin1(name), value, FieldKind::Number, StatementMode::Insert);
    };
    text("Tipo", QStringLiteral("PS"));
    text("Cliente", key.client);
    text("Obra", key.site);
    text("Frente", key.sector);
    text("Lista", key.list);
    text("Elemento", StockElement);
    number("Fila", row);
    text("Numero", StockNumber);
    text("Plano", StockPlan);
    number("PesoE", kilos);
    number("CantidadE", 1);
    text("Marca", WireItem);
    text("MarcaL", QStringLiteral("ALB RCD CAL 17"));
    // The wire is booked as kilos units of 1 kg each, so Cantidad, Total and PesoT all carry the
    // accepted kilos.
    number("Cantidad", kilos);
    number("Total", kilos);
    number("PesoU", 1);
    number("PesoT", kilos);
    insert.execute(db, QStringLiteral("ListaD"), StatementMode::Insert);

    // PesoE is written on every row of the element as the sum of their PesoT, the new row
    // included. For example, existing rows of 100 kg plus 75 kg of wire give 175 on each row.
    const QVariant total = db.scalar(QStringLiteral("Select Sum(PesoT) As Total From ListaD") + element.sql(), element.values());
    Statement update;
    update.addField(QStringLiteral("PesoE"), total, FieldKind::Number, StatementMode::Update);
    update.execute(db, QStringLiteral("ListaD"), StatementMode::Update, element);
    // Both writes are committed only here; a DbError thrown before this point leaves the
    // transaction uncommitted.
    transaction.commit();
    return true;
}

} // namespace cv
