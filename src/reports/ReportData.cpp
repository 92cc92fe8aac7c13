/*
 * Builds the QVariantMap that a report template fills in from the selected ListaD rows. Every
 * report gets the same header; then the report kind adds grouped rows, totals by diameter and
 * grade, or a table of each element's weight by diameter. Weights are kept as whole tenths of a
 * kilogram, so every group total equals the sum of its printed lines. Bar shapes go into `shapes`
 * under "forma:N" keys, and the rows' "forma" fields name those same keys.
 */
#include "reports/ReportData.h"

#include "data/Database.h"

#include "reports/DiameterOrder.h"
#include "shapes/RowShape.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <map>

namespace cv {

namespace {

QString text(const QSqlQuery& q, const char* field)
{
    // A null column gives an empty text here, and 0 in number() below.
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
    // Reads fifteen letter-and-value pairs, M1 to M15 and L1 to L15, skipping any pair whose
    // letter is blank or whose value is null or empty. For example, M1 "A" with L1 120.4 gives
    // "A=120".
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
    // Each flag is named only when it holds its own value: Codigo 1, Fabricacion 2, Transporte 3
    // or 33.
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
    // The extra condition, when given, is added with And after the row condition.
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
void addRows(QVariantMap& data, const Database& db, const ReportSelection& s, const QString& extra, ReportShapes* shapes)
{
    const BoundCondition c = rowCondition(s);
    // The left join keeps rows that have no list header; their identification and plan are then
    // empty.
    QSqlQuery q = db.exec(QStringLiteral("Select D.*, L.Identificacion As LIdentificacion, L.Plano As LPlano From ListaD D "
                                         "Left Join Lista L On L.Cliente=D.Cliente And L.Obra=D.Obra And L.Frente=D.Frente "
                                         "And L.Lista=D.Lista") +
                              where(c, extra) +
                              QStringLiteral(" Order By D.Lista, D.Elemento, D.Numero, D.Plano, D.Tipo, D.Fila, D.rowid"),
                          c.values);
    QVariantList lists;
    QVariantMap list, element;
    QVariantList elements, rows;
    // Totals add up the weights as printed, so the lines of an element sum to its total.
    qint64 listWeight = 0, elementWeight = 0, totalWeight = 0;
    int rowCount = 0;
    // Does nothing while no rows are pending, so an element without rows is never added.
    const auto closeElement = [&] {
        if (rows.isEmpty())
            return;
        element[QStringLiteral("filas")] = rows;
        element[QStringLiteral("peso")] = tenthsText(elementWeight);
        elements << element;
        rows.clear();
        elementWeight = 0;
    };
    const auto closeList = [&] {
        // Closes the pending element first so it lands in this list before the list is stored.
        closeElement();
        if (elements.isEmpty())
            return;
        list[QStringLiteral("elementos")] = elements;
        list[QStringLiteral("peso")] = tenthsText(listWeight);
        lists << list;
        elements.clear();
        listWeight = 0;
    };
    QString listKey, elementKey;
    while (q.next()) {
        const QString thisList = text(q, "Lista");
        // The unit separator keeps the parts apart, so element "1" with number "23" differs from
        // "12" with "3".
        const QString thisElement = text(q, "Elemento") + u'\x1f' + text(q, "Numero") + u'\x1f' + text(q, "Plano");
        // The row count test opens the first list even when its name equals the empty starting
        // key.
        if (rowCount == 0 || thisList != listKey) {
            closeList();
            listKey = thisList;
            elementKey.clear();
            const QString identification = text(q, "LIdentificacion").trimmed();
            list = {{QStringLiteral("lista"), thisList},
                    {QStringLiteral("identificacion"), identification},
                    {QStringLiteral("hayIdentificacion"), !identification.isEmpty()},
                    {QStringLiteral("plano"), text(q, "LPlano")}};
        }
        // After a list change the rows were cleared, which forces a new element even if its key
        // equals the last one.
        if (rows.isEmpty() || thisElement != elementKey) {
            closeElement();
            elementKey = thisElement;
            element = {{QStringLiteral("elemento"), text(q, "Elemento")},
                       {QStringLiteral("numero"), text(q, "Numero")},
                       {QStringLiteral("plano"), text(q, "Plano")},
                       {QStringLiteral("cantidadE"), wholeText(number(q, "CantidadE"))}};
        }
        const qint64 weight = tenths(number(q, "PesoT"));
        QString picture;
        // Only "FI" rows get a picture, and only when shapes were asked for and the row's shape is
        // found. Keys are numbered by map size: "forma:1", "forma:2", and so on.
        if (shapes && text(q, "Tipo") == u"FI") {
            if (const std::optional<ShapePath> shape = shapeOfRow(db, barRowShape(q))) {
                picture = QStringLiteral("forma:%1").arg(shapes->size() + 1);
                shapes->insert(picture, *shape);
            }
        }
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
                            {QStringLiteral("forma"), picture},
                            {QStringLiteral("hayForma"), !picture.isEmpty()},
                            {QStringLiteral("pesoU"), decimalText(number(q, "PesoU"), 2)},
                            {QStringLiteral("pesoT"), tenthsText(weight)},
                            {QStringLiteral("problemas"), problems(q)}};
        // The rounded weight is added to all three totals, so each total equals the sum of the
        // weights printed below it.
        elementWeight += weight;
        listWeight += weight;
        totalWeight += weight;
        ++rowCount;
    }
    // Stores the last group, which no later row would close.
    closeList();
    data[QStringLiteral("listas")] = lists;
    data[QStringLiteral("pesoTotal")] = tenthsText(totalWeight);
    data[QStringLiteral("filasTotal")] = QString::number(rowCount);
    data[QStringLiteral("hayFilas")] = rowCount > 0;
    data[QStringLiteral("sinFilas")] = rowCount == 0;
}

// Pieces, length and weight by diameter and grade (the "Total" part of the
// verification listing and the body of the summary), bars first, diameters in
// size order. Each line's weight counts as printed on its line.
void addTotals(QVariantMap& data, const Database& db, const ReportSelection& s, const QString& extra)
{
    const BoundCondition c = rowCondition(s);
    QSqlQuery q = db.exec(QStringLiteral("Select D.Tipo, D.Diametro, D.Calidad, D.Total, D.Longitud, D.PesoT From ListaD D") +
                              where(c, extra),
                          c.values);
    struct Sum {
        double pieces = 0, length = 0;
        qint64 weight = 0;
    };
    // Bars rank 0, stock products 1, meshes 2, and any other kind 3; kinds of rank 3 are then
    // ordered by their text.
    const auto kindOrder = [](const QString& kind) { return kind == u"FI" ? 0 : kind == u"PS" ? 1 : kind == u"MA" ? 2 : 3; };
    struct Key {
        int kindRank;
        QString kind, diameter, grade;
    };
    const auto before = [](const Key& a, const Key& b) {
        if (a.kindRank != b.kindRank)
            return a.kindRank < b.kindRank;
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (a.diameter != b.diameter)
            return diameterBefore(a.diameter, b.diameter);
        return a.grade < b.grade;
    };
    // Rows with the same kind, diameter and grade add into one entry.
    std::map<Key, Sum, decltype(before)> sums(before);
    while (q.next()) {
        const QString kind = text(q, "Tipo");
        Sum& sum = sums[Key{kindOrder(kind), kind, text(q, "Diametro"), text(q, "Calidad")}];
        sum.pieces += number(q, "Total");
        // Each row adds pieces times length; printed, the sum is divided by 100 with two decimals.
        // Total 4 and Longitud 250 give 1000, shown as "10.00".
        sum.length += number(q, "Total") * number(q, "Longitud");
        sum.weight += tenths(number(q, "PesoT"));
    }
    QVariantList totals;
    qint64 weight = 0;
    for (const auto& [key, sum] : sums) {
        totals << QVariantMap{{QStringLiteral("tipo"), key.kind == u"FI"   ? QStringLiteral("Barras")
                                                       : key.kind == u"PS" ? QStringLiteral("Productos de stock")
                                                       : key.kind == u"MA" ? QStringLiteral("Mallas")
                                                                           : key.kind},
                              {QStringLiteral("diametro"), key.diameter},
                              {QStringLiteral("calidad"), key.grade},
                              {QStringLiteral("piezas"), wholeText(sum.pieces)},
                              {QStringLiteral("longitud"), decimalText(sum.length / 100.0, 2)},
                              {QStringLiteral("peso"), tenthsText(sum.weight)}};
        weight += sum.weight;
    }
    data[QStringLiteral("totales")] = totals;
    // The overall weight is the sum of the tenths printed on each line.
    data[QStringLiteral("pesoTotal")] = tenthsText(weight);
    data[QStringLiteral("hayFilas")] = !totals.isEmpty();
    data[QStringLiteral("sinFilas")] = totals.isEmpty();
}

// Weight of each element split by diameter: one row per element, one column
// per diameter in size order. Every weight counts as printed on its bar line.
void addDistribution(QVariantMap& data, const Database& db, const ReportSelection& s)
{
    const BoundCondition c = rowCondition(s);
    QSqlQuery q = db.exec(QStringLiteral("Select D.Lista, D.Elemento, D.Numero, D.Plano, D.CantidadE, D.Diametro, D.PesoT "
                                         "From ListaD D") +
                              where(c) + QStringLiteral(" Order By D.Lista, D.Elemento, D.Numero, D.Plano"),
                          c.values);
    struct Line {
        QVariantMap head;
        double quantity = 0;
        std::map<QString, qint64> byDiameter;
    };
    std::vector<Line> lines;
    // The columns are sorted by diameterBefore and hold each diameter's total weight.
    std::map<QString, qint64, bool (*)(const QString&, const QString&)> columns(&diameterBefore); // diameter -> total
    QString lastKey;
    while (q.next()) {
        const QString key = text(q, "Lista") + u'\x1f' + text(q, "Elemento") + u'\x1f' + text(q, "Numero") + u'\x1f' + text(q, "Plano");
        // A new line starts whenever the list, element, number or plan changes, which depends on
        // the Order By above.
        if (lines.empty() || key != lastKey) {
            lastKey = key;
            lines.push_back({{{QStringLiteral("lista"), text(q, "Lista")},
                              {QStringLiteral("elemento"), text(q, "Elemento")},
                              {QStringLiteral("numero"), text(q, "Numero")},
                              {QStringLiteral("plano"), text(q, "Plano")}},
                             0,
                             {}});
        }
        // The element's quantity is the largest CantidadE among its rows.
        lines.back().quantity = std::max(lines.back().quantity, number(q, "CantidadE"));
        const qint64 w = tenths(number(q, "PesoT"));
        lines.back().byDiameter[text(q, "Diametro")] += w;
        columns[text(q, "Diametro")] += w;
    }
    QVariantList diameters, columnTotals, rows;
    qint64 total = 0;
    for (const auto& [diameter, weight] : columns) {
        diameters << QVariantMap{{QStringLiteral("diametro"), diameter}};
        columnTotals << QVariantMap{{QStringLiteral("peso"), tenthsText(weight)}};
        total += weight;
    }
    for (Line& line : lines) {
        QVariantList cells;
        qint64 weight = 0;
        for (const auto& column : columns) {
            const auto found = line.byDiameter.find(column.first);
            const bool has = found != line.byDiameter.end();
            const qint64 w = has ? found->second : 0;
            // A diameter the element lacks shows an empty cell, not "0.0".
            cells << QVariantMap{{QStringLiteral("peso"), has ? tenthsText(w) : QString()}};
            weight += w;
        }
        line.head[QStringLiteral("cantidadE")] = wholeText(line.quantity);
        line.head[QStringLiteral("pesos")] = cells;
        line.head[QStringLiteral("peso")] = tenthsText(weight);
        rows << line.head;
    }
    data[QStringLiteral("diametros")] = diameters;
    data[QStringLiteral("distribucion")] = rows;
    data[QStringLiteral("pesosDiametro")] = columnTotals;
    data[QStringLiteral("pesoTotal")] = tenthsText(total);
    data[QStringLiteral("hayFilas")] = !rows.isEmpty();
    data[QStringLiteral("sinFilas")] = rows.isEmpty();
}

} // namespace

QString wholeText(double value)
{
    // Rounding follows the current mode, which by default gives 2.5 → "2" and 3.5 → "4". A rounded
    // zero is replaced by 0.0 so "-0" is never printed.
    const double rounded = std::nearbyint(value); // default rounding: halves to even
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 0);
}

qint64 tenths(double kilograms)
{
    // For example, 12.34 kg gives 123.4, which rounds to 123.
    return static_cast<qint64>(std::nearbyint(kilograms * 10)); // halves to even
}

QString tenthsText(qint64 tenthsOfKilogram)
{
    // The sign is written separately because -5 / 10 is 0 and would lose it: -5 prints "-0.5" and
    // 123 prints "12.3".
    const qint64 magnitude = tenthsOfKilogram < 0 ? -tenthsOfKilogram : tenthsOfKilogram;
    return QStringLiteral("%1%2.%3").arg(tenthsOfKilogram < 0 ? QStringLiteral("-") : QString()).arg(magnitude / 10).arg(magnitude % 10);
}

QVariantMap gatherReportData(const Database& db, ReportKind kind, const ReportSelection& s, const QDate& today,
                             ReportShapes* shapes)
{
    QVariantMap data;
    addHeader(data, db, kind, s, today);
    switch (kind) {
    case ReportKind::Verificacion: {
        // The totals are built in a separate map so their pesoTotal and row flags do not overwrite
        // the ones addRows sets below; only the totals list is copied.
        QVariantMap totals;
        addTotals(totals, db, s, {});
        data[QStringLiteral("totales")] = totals.value(QStringLiteral("totales"));
        addRows(data, db, s, {}, shapes);
        break;
    }
    case ReportKind::ResumenDiametro:
        addTotals(data, db, s, {});
        break;
    case ReportKind::Distribucion:
        addDistribution(data, db, s);
        break;
    case ReportKind::FigurasP:
        // The problem report lists only the rows that match the chosen problem filter.
        addRows(data, db, s, problemCondition(s.problems), shapes);
        break;
    }
    return data;
}

} // namespace cv
