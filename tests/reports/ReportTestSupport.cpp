/*
 * Builds the data every report test starts from: report files written into a temporary folder, a
 * fixed clock, one company, one site, two lists and five bar rows. insertRow turns a column map
 * into an INSERT with one bound value per column. addBar fills a complete ListaD row from
 * defaults, lets the caller's extra map override them, and passes it to insertRow.
 */
#include "ReportTestSupport.h"

#include "shell/AppFolder.h"

namespace cv::test {

ReportTest::ReportTest()
{
    writeReportFiles(folder.path());
    // A fixed clock keeps every date the reports print the same from run to run.
    session.context.clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 0)); };
    // The company name holds < and &, so any report that prints it must escape it in HTML.
    insertRow("Empresas", {{"Codigo", "C1"}, {"Nombre", "Constructora <Sol> & Hijos"}});
    insertRow("Obras", {{"Empresa", "C1"}, {"Codigo", "5"}, {"Nombre", "Torre Norte"}, {"Frentes", 0}});
    insertRow("Lista", {{"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "Unico"}, {"Lista", "Losa 1"}, {"Identificacion", "Primer piso"}});
    insertRow("Lista", {{"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "Unico"}, {"Lista", "Losa 2"}});
    addBar("Losa 1", "VIGA", "1", 1, "4", 59.6, {{"M1", "A"}, {"L1", 300}, {"M2", "B"}, {"L2", 25}});
    addBar("Losa 1", "VIGA", "1", 2, "5", 100, {{"Fabricacion", 2}});
    addBar("Losa 1", "VIGA", "2", 1, "4", 40, {{"Codigo", 1}});
    addBar("Losa 1", "COLUMNA", "1", 1, "5", 25.5, {});
    addBar("Losa 2", "ZAPATA", "1", 1, "4", 10, {{"Transporte", 3}});
}

void ReportTest::insertRow(const QString& table, const QVariantMap& values)
{
    // One ? per column. A QVariantMap's keys() and values() come out in the same key order, so
    // each bound value lands in its named column.
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << "?";
    db.exec(QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(table, values.keys().join(','), marks.join(',')),
            values.values());
}

void ReportTest::addBar(const QString& list, const QString& element, const QString& number, int row,
                        const QString& diameter, double weight, const QVariantMap& extra)
{
    // PesoU is derived as weight / 10, to match Total 10. For example, weight 59.6 gives a unit
    // weight of 5.96.
    QVariantMap values{{"Tipo", "FI"}, {"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "Unico"}, {"Lista", list},
                       {"Elemento", element}, {"Numero", number}, {"Plano", "1"}, {"Fila", row}, {"Marca", "01"},
                       {"CantidadE", 2}, {"Cantidad", 5}, {"Total", 10}, {"Diametro", diameter}, {"Calidad", "W60"},
                       {"Figura", "000"}, {"NFigura", "Barra recta"}, {"Longitud", 300}, {"PesoU", weight / 10},
                       {"PesoT", weight}};
    // Extra keys replace these defaults or add further columns, such as the figure measures or the
    // problem codes.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        values[it.key()] = it.value();
    insertRow("ListaD", values);
}

int ReportTest::rowCount(const QString& table) const
{
    // Counts every row of the named table, whatever list or site it belongs to.
    return db.scalar("Select Count(*) From " + table).toInt();
}

} // namespace cv::test
