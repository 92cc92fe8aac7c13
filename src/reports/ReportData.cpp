#include "reports/ReportData.h"

#include "data/Database.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <map>

namespace cv {

namespace {

QString text(const QSqlQuery& q, const char* field)
{
    return q.value(QLatin1String(field)).toString();
}

double number(const QSqlQuery& q, const char* field)
{
    return q.value(QLatin1String(field)).toDouble();
}

QString decimalText(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// "A=120 B=35": the dimension letters of a bar row with their values.
QString dimensions(const QSqlQuery& q)
{
    QStringList parts;
    for (int i = 1; i <= 15; ++i) {
        const QString letter = q.value(QStringLiteral("M%1").arg(i)).toString().trimmed();
        const QVariant value = q.value(QStringLiteral("L%1").arg(i));
        if (!letter.isEmpty() && !value.isNull() && !value.toString().isEmpty())
            parts << letter + u'=' + wholeText(value.toDouble());
    }
    return parts.join(u' ');
}

QString problems(const QSqlQuery& q)
{
    QStringList parts;
    if (number(q, "Codigo") == 1)
        parts << QStringLiteral("Código");
    if (number(q, "Fabricacion") == 2)
        parts << QStringLiteral("Fabricación");
    const double transport = number(q, "Transporte");
    if (transport == 3)
        parts << QStringLiteral("Transporte");
    else if (transport == 33)
        parts << QStringLiteral("Transporte (combinación de tramos)");
    return parts.join(QStringLiteral(", "));
}

QString where(const BoundCondition& c, const QString& extra = {})
{
    return QStringLiteral(" Where ") + c.sql + (extra.isEmpty() ? QString() : QStringLiteral(" And ") + extra);
}

void addHeader(QVariantMap& data, const Database& db, ReportKind kind, const ReportSelection& s, const QDate& today)
{
    data[QStringLiteral("titulo")] = reportInfo(kind).caption;
    data[QStringLiteral("clienteCodigo")] = s.client;
    data[QStringLiteral("cliente")] = db.scalar(QStringLiteral("Select Nombre From Empresas Where Codigo=?"), {s.client}).toString();
    data[QStringLiteral("obraCodigo")] = s.site;
    data[QStringLiteral("obra")] =
        db.scalar(QStringLiteral("Select Nombre From Obras Where Empresa=? And Codigo=?"), {s.client, s.site}).toString();
    data[QStringLiteral("frente")] = s.sector;
    data[QStringLiteral("lista")] = s.list;
    data[QStringLiteral("fecha")] = today.toString(QStringLiteral("yyyy-MM-dd"));
}

// The rows, grouped by list and element, in the order they were stored.
void addRows(QVariantMap& data, const Database& db, const ReportSelection& s, const QString& extra)
{
    const BoundCondition c = rowCondition(s);
    QSqlQuery q = db.exec(QStringLiteral("Select D.*, L.Identificacion As LIdentificacion, L.Plano As LPlano From ListaD D "
                                         "Left Join Lista L On L.Cliente=D.Cliente And L.Obra=D.Obra And L.Frente=D.Frente "
                                         "And L.Lista=D.Lista") +
                              where(c, extra) +
                              QStringLiteral(" Order By D.Lista, D.Elemento, D.Numero, D.Plano, D.Tipo, D.Fila, D.rowid"),
                          c.values);
    QVariantList lists;
    QVariantMap list, element;
    QVariantList elements, rows;
    double listWeight = 0, elementWeight = 0, totalWeight = 0;
    int rowCount = 0;
    const auto closeElement = [&] {
        if (rows.isEmpty())
            return;
        element[QStringLiteral("filas")] = rows;
        element[QStringLiteral("peso")] = wholeText(elementWeight);
        elements << element;
        rows.clear();
        elementWeight = 0;
    };
    const auto closeList = [&] {
        closeElement();
        if (elements.isEmpty())
            return;
        list[QStringLiteral("elementos")] = elements;
        list[QStringLiteral("peso")] = wholeText(listWeight);
        lists << list;
        elements.clear();
        listWeight = 0;
    };
    QString listKey, elementKey;
    while (q.next()) {
        const QString thisList = text(q, "Lista");
        const QString thisElement = text(q, "Elemento") + u'\x1f' + text(q, "Numero") + u'\x1f' + text(q, "Plano");
        if (rowCount == 0 || thisList != listKey) {
            closeList();
            listKey = thisList;
            elementKey.clear();
            list = {{QStringLiteral("lista"), thisList},
                    {QStringLiteral("identificacion"), text(q, "LIdentificacion")},
                    {QStringLiteral("plano"), text(q, "LPlano")}};
        }
        if (rows.isEmpty() || thisElement != elementKey) {
            closeElement();
            elementKey = thisElement;
            element = {{QStringLiteral("elemento"), text(q, "Elemento")},
                       {QStringLiteral("numero"), text(q, "Numero")},
                       {QStringLiteral("plano"), text(q, "Plano")},
                       {QStringLiteral("cantidadE"), wholeText(number(q, "CantidadE"))}};
        }
        const double weight = number(q, "PesoT");
        rows << QVariantMap{{QStringLiteral("fila"), wholeText(number(q, "Fila"))},
                            {QStringLiteral("tipo"), text(q, "Tipo")},
                            {QStringLiteral("marca"), text(q, "Marca")},
                            {QStringLiteral("marcaL"), text(q, "MarcaL")},
                            {QStringLiteral("diametro"), text(q, "Diametro")},
                            {QStringLiteral("calidad"), text(q, "Calidad")},
                            {QStringLiteral("figura"), text(q, "Figura")},
                            {QStringLiteral("nfigura"), text(q, "NFigura")},
                            {QStringLiteral("cantidad"), wholeText(number(q, "Cantidad"))},
                            {QStringLiteral("total"), wholeText(number(q, "Total"))},
                            {QStringLiteral("longitud"), wholeText(number(q, "Longitud"))},
                            {QStringLiteral("medidas"), dimensions(q)},
                            {QStringLiteral("pesoU"), decimalText(number(q, "PesoU"), 2)},
                            {QStringLiteral("pesoT"), wholeText(weight)},
                            {QStringLiteral("problemas"), problems(q)}};
        elementWeight += weight;
        listWeight += weight;
        totalWeight += weight;
        ++rowCount;
    }
    closeList();
    data[QStringLiteral("listas")] = lists;
    data[QStringLiteral("pesoTotal")] = wholeText(totalWeight);
    data[QStringLiteral("filasTotal")] = QString::number(rowCount);
    data[QStringLiteral("hayFilas")] = rowCount > 0;
    data[QStringLiteral("sinFilas")] = rowCount == 0;
}

// Pieces, length and weight by diameter and grade (the "Total" part of the
// verification listing and the body of the summary).
void addTotals(QVariantMap& data, const Database& db, const ReportSelection& s, const QString& extra)
{
    const BoundCondition c = rowCondition(s);
    QSqlQuery q = db.exec(QStringLiteral("Select D.Tipo, D.Diametro, D.Calidad, Sum(D.Total) As Piezas, "
                                         "Sum(D.Total * D.Longitud) As Largo, Sum(D.PesoT) As Peso From ListaD D") +
                              where(c, extra) +
                              QStringLiteral(" Group By D.Tipo, D.Diametro, D.Calidad Order By D.Tipo, D.Diametro, D.Calidad"),
                          c.values);
    QVariantList totals;
    double weight = 0;
    while (q.next()) {
        const QString kind = text(q, "Tipo");
        totals << QVariantMap{{QStringLiteral("tipo"), kind == u"FI"   ? QStringLiteral("Barras")
                                                       : kind == u"PS" ? QStringLiteral("Productos de stock")
                                                       : kind == u"MA" ? QStringLiteral("Mallas")
                                                                       : kind},
                              {QStringLiteral("diametro"), text(q, "Diametro")},
                              {QStringLiteral("calidad"), text(q, "Calidad")},
                              {QStringLiteral("piezas"), wholeText(number(q, "Piezas"))},
                              {QStringLiteral("longitud"), decimalText(number(q, "Largo") / 100.0, 2)},
                              {QStringLiteral("peso"), wholeText(number(q, "Peso"))}};
        weight += number(q, "Peso");
    }
    data[QStringLiteral("totales")] = totals;
    data[QStringLiteral("pesoTotal")] = wholeText(weight);
    data[QStringLiteral("hayFilas")] = !totals.isEmpty();
    data[QStringLiteral("sinFilas")] = totals.isEmpty();
}

// Weight of each element split by diameter: one row per element, one column per diameter.
void addDistribution(QVariantMap& data, const Database& db, const ReportSelection& s)
{
    const BoundCondition c = rowCondition(s);
    QSqlQuery q = db.exec(QStringLiteral("Select D.Lista, D.Elemento, D.Numero, D.Plano, Max(D.CantidadE) As CantidadE, "
                                         "D.Diametro, Sum(D.PesoT) As Peso From ListaD D") +
                              where(c) +
                              QStringLiteral(" Group By D.Lista, D.Elemento, D.Numero, D.Plano, D.Diametro "
                                             "Order By D.Lista, D.Elemento, D.Numero, D.Plano"),
                          c.values);
    struct Line {
        QVariantMap head;
        std::map<QString, double> byDiameter;
    };
    std::vector<Line> lines;
    std::map<QString, double> columns; // diameter -> total
    QString lastKey;
    while (q.next()) {
        const QString key = text(q, "Lista") + u'\x1f' + text(q, "Elemento") + u'\x1f' + text(q, "Numero") + u'\x1f' + text(q, "Plano");
        if (lines.empty() || key != lastKey) {
            lastKey = key;
            lines.push_back({{{QStringLiteral("lista"), text(q, "Lista")},
                              {QStringLiteral("elemento"), text(q, "Elemento")},
                              {QStringLiteral("numero"), text(q, "Numero")},
                              {QStringLiteral("plano"), text(q, "Plano")},
                              {QStringLiteral("cantidadE"), wholeText(number(q, "CantidadE"))}},
                             {}});
        }
        lines.back().byDiameter[text(q, "Diametro")] += number(q, "Peso");
        columns[text(q, "Diametro")] += number(q, "Peso");
    }
    QVariantList diameters, columnTotals, rows;
    double total = 0;
    for (const auto& [diameter, weight] : columns) {
        diameters << QVariantMap{{QStringLiteral("diametro"), diameter}};
        columnTotals << QVariantMap{{QStringLiteral("peso"), wholeText(weight)}};
        total += weight;
    }
    for (Line& line : lines) {
        QVariantList cells;
        double weight = 0;
        for (const auto& column : columns) {
            const auto found = line.byDiameter.find(column.first);
            const double w = found == line.byDiameter.end() ? 0 : found->second;
            cells << QVariantMap{{QStringLiteral("peso"), w == 0 ? QString() : wholeText(w)}};
            weight += w;
        }
        line.head[QStringLiteral("pesos")] = cells;
        line.head[QStringLiteral("peso")] = wholeText(weight);
        rows << line.head;
    }
    data[QStringLiteral("diametros")] = diameters;
    data[QStringLiteral("distribucion")] = rows;
    data[QStringLiteral("pesosDiametro")] = columnTotals;
    data[QStringLiteral("pesoTotal")] = wholeText(total);
    data[QStringLiteral("hayFilas")] = !rows.isEmpty();
    data[QStringLiteral("sinFilas")] = rows.isEmpty();
}

} // namespace

QString wholeText(double value)
{
    const double rounded = std::nearbyint(value); // default rounding: halves to even
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 0);
}

QVariantMap gatherReportData(const Database& db, ReportKind kind, const ReportSelection& s, const QDate& today)
{
    QVariantMap data;
    addHeader(data, db, kind, s, today);
    switch (kind) {
    case ReportKind::Verificacion: {
        QVariantMap totals;
        addTotals(totals, db, s, {});
        data[QStringLiteral("totales")] = totals.value(QStringLiteral("totales"));
        addRows(data, db, s, {});
        break;
    }
    case ReportKind::ResumenDiametro:
        addTotals(data, db, s, {});
        break;
    case ReportKind::Distribucion:
        addDistribution(data, db, s);
        break;
    case ReportKind::FigurasP:
        addRows(data, db, s, problemCondition(s.problems));
        break;
    }
    return data;
}

} // namespace cv
