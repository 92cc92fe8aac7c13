/*
 * Runs the pre-send checks of a bar list against its ListaD rows, selected by the list key held in
 * the object. Every check returns a bool that the caller uses to end the export: stop shows an
 * error and returns false, while the questions return true only on Yes. weightSummaryAccepted,
 * flagsAccepted and marksAccepted build their messages from grouped or filtered queries, and the
 * zero checks are hard stops that ask nothing. The class imposes no order between the checks, and
 * each one runs its own query.
 */
#include "exchange/SendChecks.h"

#include "data/Database.h"
#include "data/ValueText.h"
#include "forms/Dialogs.h"

#include <QSqlQuery>
#include <cmath>

namespace cv {

namespace {
const QString CarriageReturn = QStringLiteral("\r");
const QString LineBreak = QStringLiteral("\n\r");
const QString SureToProduce = QStringLiteral("Usted esta seguro de producirlas como las esta enviando");

QString whole(double value) { return numberText(std::nearbyint(value)); }
} // namespace

SendChecks::SendChecks(const Database& db, Dialogs& dialogs, ListKey key, QLocale locale)
    : m_db(db), m_dialogs(dialogs), m_key(std::move(key)), m_locale(std::move(locale))
{
}

// Shows the text as an error and yields false, so a check can end with a single return.
bool SendChecks::stop(const QString& text)
{
    m_dialogs.message(text, Icon::Error, Buttons::Ok);
    return false;
}

bool SendChecks::selectionComplete()
{
    // Only the first empty part of the key is reported; the later parts are not checked.
    if (m_key.client.isEmpty())
        return stop(QStringLiteral("Debe seleccionar un Cliente"));
    if (m_key.site.isEmpty())
        return stop(QStringLiteral("Debe seleccionar una Obra"));
    if (m_key.sector.isEmpty())
        return stop(QStringLiteral("Debe seleccionar el Frente"));
    if (m_key.list.isEmpty())
        return stop(QStringLiteral("Debe seleccionar la Cartavarra"));
    return true;
}

bool SendChecks::weightSummaryAccepted()
{
    const Where filter = m_key.where();
    QSqlQuery query = m_db.exec(QStringLiteral("Select Tipo, Elemento, Sum(PesoT) As SumaDePesoT From ListaD") + filter.sql()
                                    + QStringLiteral(" Group By Tipo, Elemento Order By Tipo, Elemento"),
                                filter.values());
    QString lines;
    double total = 0;
    while (query.next()) {
        const double weight = query.value(2).toDouble();
        total += weight;
        // Names are padded or cut to 20 characters so the tab-separated weights line up.
        const QString element = query.value(1).toString().leftJustified(20, u' ', true);
        // Each line rounds its own weight with the locale, while the total sums the unrounded
        // weights and goes through numberText. For example, two elements of 10.4 kg show 10 and 10
        // but a total of 21.
        lines += u'\t' + element + u'\t' + m_locale.toString(std::nearbyint(weight), 'f', 0) + QStringLiteral(" Kg.")
            + CarriageReturn;
    }
    const QString text = QStringLiteral("En esta Cartavarra esta enviando para produccion los siguientes Elementos: ")
        + CarriageReturn + lines + CarriageReturn + u'\t' + QStringLiteral("Total               ") + u'\t' + whole(total)
        + QStringLiteral(" Kg.");
    // A list without rows still gets the question, with only the heading and a total of 0.
    return m_dialogs.message(text, Icon::Question, Buttons::YesNo) == Answer::Yes;
}

// Code without fabrication ignores transport, so (true, false, true) gives " de CODIGO".
// Fabrication and transport without code give " de FABRICACION" only, and transport alone gives "
// de TRANSPORTE". No flag gives an empty text, which flagsAccepted takes as nothing to ask.
QString SendChecks::flagSuffix(bool code, bool fabrication, bool transport)
{
    if (code && !fabrication)
        return QStringLiteral(" de CODIGO");
    if (code && fabrication)
        return transport ? QStringLiteral(" de CODIGO, FABRICACION y TRANSPORTE") : QStringLiteral(" de CODIGO y FABRICACION");
    if (fabrication)
        return QStringLiteral(" de FABRICACION");
    if (transport)
        return QStringLiteral(" de TRANSPORTE");
    return {};
}

bool SendChecks::flagsAccepted()
{
    // Only rows carrying at least one of the three flag values are read, grouped so each
    // combination appears once.
    const Where filter = Where(m_key.where()).raw(QStringLiteral("(Codigo=1 Or Fabricacion=2 Or Transporte=3)"));
    QSqlQuery query = m_db.exec(QStringLiteral("Select Codigo,Fabricacion,Transporte From ListaD") + filter.sql()
                                    + QStringLiteral(" Group By Codigo,Fabricacion,Transporte"),
                                filter.values());
    bool code = false, fabrication = false, transport = false;
    while (query.next()) {
        // A flag counts as seen when any combination carries its value; the other columns of that
        // combination do not matter.
        code = code || query.value(0).toDouble() == 1;
        fabrication = fabrication || query.value(1).toDouble() == 2;
        transport = transport || query.value(2).toDouble() == 3;
    }
    const QString suffix = flagSuffix(code, fabrication, transport);
    if (suffix.isEmpty())
        return true;
    return m_dialogs.message(QStringLiteral("Se han detectado figuras con problemas ") + suffix + QStringLiteral(", ") + SureToProduce,
                             Icon::Question, Buttons::YesNo)
        == Answer::Yes;
}

// The prefix is the diameter with "mm" turned into "G", followed by the rounded leading number of
// the length; for example, "12mm" and "350" give "12G350".
QString SendChecks::markPrefix(const QString& diameter, const QVariant& length)
{
    QString prefix = diameter;
    prefix.replace(QStringLiteral("mm"), QStringLiteral("G"));
    return prefix + whole(leadingNumber(length.toString()));
}

bool SendChecks::marksAccepted()
{
    const QVariant unit = m_db.scalar(QStringLiteral("Select Centimetros From Obras Where Empresa = ? And Codigo = ?"),
                                      {m_key.client, m_key.site});
    // A site with no Centimetros value, or any value other than 1, shows the notice and passes, so
    // the export is never stopped here.
    if (unit.isNull() || unit.toDouble() != 1) {
        m_dialogs.message(m_unitsNotice, Icon::Error, Buttons::Ok);
        return true;
    }
    // The query passes over marks that begin with the stored diameter and
    // length; the rest are compared with the mark the company would give.
    const Where filter = Where(m_key.where())
                             .raw(QStringLiteral("MarcaL Not Like Diametro || Longitud || '%'"))
                             .raw(QStringLiteral("Tipo='FI'"));
    // Rows come in stored order, so the listing follows the list. For example, Diametro "12mm"
    // with Longitud 350 gives the prefix "12G350": a mark "12G350A" passes, while a mark "12G340"
    // is listed.
    QSqlQuery query = m_db.exec(QStringLiteral("Select Elemento,Numero,Fila,MarcaL,Diametro,Longitud From ListaD") + filter.sql()
                                    + QStringLiteral(" Order By rowid"),
                                filter.values());
    QString lines;
    while (query.next()) {
        const QString mark = query.value(3).toString();
        const QString expected = markPrefix(query.value(4).toString(), query.value(5));
        // Only the leading characters are compared, so any suffix after the prefix is allowed.
        if (mark.left(expected.size()) == expected)
            continue;
        lines += QStringLiteral("En el Elemento ") + query.value(0).toString() + QStringLiteral("  ") + query.value(1).toString()
            + QStringLiteral(" La Marca ") + mark + QStringLiteral(" En la Fila ") + query.value(2).toString() + LineBreak;
    }
    // When nothing is listed, no question is asked.
    if (lines.isEmpty())
        return true;
    return m_dialogs.message(QStringLiteral("Se encuentran Figuras con diferencia entre la marca y la longitud total") + LineBreak
                                 + lines + LineBreak + SureToProduce,
                             Icon::Question, Buttons::YesNo)
        == Answer::Yes;
}

bool SendChecks::noZeroQuantities()
{
    // Any row with Cantidad 0 stops the export, whatever its type.
    const Where filter = Where(m_key.where()).raw(QStringLiteral("Cantidad=0"));
    if (m_db.exists(QStringLiteral("Select * From ListaD") + filter.sql(), filter.values()))
        return stop(QStringLiteral("En esta Cartavarra hay Cantidades en 0, Por favor revise para porder enviarla "));
    return true;
}

bool SendChecks::noZeroDimensions()
{
    // Dimensions 1 to 12 only: a filled letter whose value is 0 and whose kind is not an angle ("G").
    QStringList terms;
    // The twelve terms over M, L and T 1 to 12 are joined with Or into one condition.
    for (int i = 1; i <= 12; ++i)
        terms << QStringLiteral("(M%1<>'' And L%1=0 And T%1<>'G')").arg(i);
    const Where filter = Where(m_key.where()).raw(u'(' + terms.join(QStringLiteral(" Or ")) + u')');
    QSqlQuery query = m_db.exec(QStringLiteral("Select Elemento,Numero,Plano,Fila,Figura,L3 From ListaD") + filter.sql()
                                    + QStringLiteral(" Order By rowid"),
                                filter.values());
    while (query.next()) {
        // Shapes 803 and 804 may carry a zero dimension; only a negative L3 is wrong there.
        const QString shape = query.value(4).toString();
        // A null or non-numeric L3 reads as 0 and is therefore not negative, so such an 803 or 804
        // row is passed over.
        if ((shape == u"803" || shape == u"804") && !(query.value(5).toDouble() < 0))
            continue;
        // Only the first offending row in stored order is reported, since the stop ends the loop.
        return stop(QStringLiteral("En el Elemento ") + query.value(0).toString() + QStringLiteral(" Numero ")
                    + query.value(1).toString() + QStringLiteral(" Plano ") + query.value(2).toString()
                    + QStringLiteral(" en la fila ") + query.value(3).toString()
                    + QStringLiteral(" hay medidas en 0, Por favor revise para porder enviarla"));
    }
    return true;
}

} // namespace cv
