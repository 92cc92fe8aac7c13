/*
 * Turns a report selection into two things: the SQL condition on ListaD rows with bound values,
 * and the same selection in the report engine's formula syntax for the log. Both build their terms
 * in the same order: client, site, list unless every list is chosen, sector, then the element
 * pairs. Empty values are skipped.
 */
#include "reports/ReportSelection.h"

#include "data/Where.h"

namespace cv {

namespace {
QString literal(const QString& text)
{
    return sqlLiteral(QVariant(text));
}

// The element part of the formula: "({ListaD.Elemento}='V' And {ListaD.Numero}= '1') or  ..."
QString elementFormulaPart(const ReportSelection& s)
{
    QString part;
    for (const ElementChoice& e : s.elements)
        part += QStringLiteral("({ListaD.Elemento}=") + literal(e.elemento) + QStringLiteral(" And {ListaD.Numero}= ") +
                literal(e.numero) + QStringLiteral(") or  ");
    // With no elements the loop adds nothing, and chop on an empty string leaves it empty.
    part.chop(5); // the final " or  "
    return part;
}
} // namespace

ProblemFilter problemFilterFromAnswer(const QString& answer)
{
    // Answers are trimmed, so " 2 " picks Fabricacion. Any other text, the empty answer included,
    // keeps rows with any flag.
    const QString a = answer.trimmed();
    if (a == u"1")
        return ProblemFilter::Codigo;
    if (a == u"2")
        return ProblemFilter::Fabricacion;
    if (a == u"3")
        return ProblemFilter::Transporte;
    return ProblemFilter::Any;
}

BoundCondition rowCondition(const ReportSelection& s, const QString& alias)
{
    // An empty alias leaves the columns unqualified: "Cliente=?" instead of "D.Cliente=?".
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    BoundCondition c;
    QStringList terms;
    // Like the list conditions of the formula: an empty value adds no condition.
    const auto eq = [&](const char* field, const QString& value) {
        if (value.isEmpty())
            return;
        terms << a + QLatin1String(field) + QStringLiteral("=?");
        c.values << value;
    };
    eq("Cliente", s.client);
    eq("Obra", s.site);
    if (!s.allLists())
        eq("Lista", s.list);
    eq("Frente", s.sector);
    // With every key value empty the condition still has a first term, so the element part and a
    // caller's appended " And ..." still form valid SQL.
    if (terms.isEmpty())
        terms << QStringLiteral("1=1");
    if (!s.elements.empty()) {
        QStringList pairs;
        for (const ElementChoice& e : s.elements) {
            pairs << QStringLiteral("(%1Elemento=? And %1Numero=?)").arg(a);
            c.values << e.elemento << e.numero;
        }
        terms << u'(' + pairs.join(QStringLiteral(" Or ")) + u')';
    }
    c.sql = terms.join(QStringLiteral(" And "));
    return c;
}

QString problemCondition(ProblemFilter filter, const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    switch (filter) {
    case ProblemFilter::Codigo:
        return QStringLiteral("%1Codigo=1").arg(a);
    case ProblemFilter::Fabricacion:
        return QStringLiteral("%1Fabricacion=2").arg(a);
    case ProblemFilter::Transporte:
        return QStringLiteral("%1Transporte=3").arg(a);
    case ProblemFilter::Any:
        break;
    }
    // Any falls through to here, testing the three flag columns joined by Or.
    return QStringLiteral("(%1Codigo=1 Or %1Fabricacion=2 Or %1Transporte=3)").arg(a);
}

QString selectionFormula(const ReportSelection& s)
{
    QString formula;
    const auto add = [&](const char* field, const QString& value) {
        if (!value.isEmpty())
            formula += QLatin1String(field) + literal(value) + QStringLiteral(" And ");
    };
    add("{Lista.Cliente}=", s.client);
    add("{Lista.Obra}=", s.site);
    if (!s.allLists())
        add("{Lista.Lista}=", s.list);
    add("{Lista.Frente}=", s.sector);
    // Removes the trailing " And ". When every value is empty the formula stays empty.
    formula.chop(5); // the final " And "
    const QString elements = elementFormulaPart(s);
    if (!elements.isEmpty())
        formula += QStringLiteral("And (") + elements + u')';
    return formula;
}

QString subreportFormula(const ReportSelection& s)
{
    // Only the parenthesised element part, or empty when no elements were chosen.
    const QString elements = elementFormulaPart(s);
    return elements.isEmpty() ? QString() : u'(' + elements + u')';
}

} // namespace cv
