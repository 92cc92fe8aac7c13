/*
 * Builds a fixture for the export tests. It sets up a temporary folder holding the exchange
 * template and an output subfolder, and a session whose main database is seeded with one
 * department, client, site, list header, contacts and figures. insertRow builds a parameterised
 * insert from a map. dump and rows read tables back in rowid order so tests can compare stored
 * data. Tests fill the list through addBar, then runExport writes it through ExportForProduction
 * with the fixture's key and names, and out() and appFolderEntries() inspect what was written to
 * disk.
 */
#include "ExportTestSupport.h"

#include "shell/AppFolder.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cv::test {

void insertRow(const Database& db, const QString& table, const QVariantMap& values)
{
    // One placeholder per value. Columns and bound values both come from the same QVariantMap,
    // whose keys() and values() share its sorted key order, so each column lines up with its
    // value: {Nombre, Codigo} gives "(Codigo,Nombre) Values (?,?)".
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << "?";
    // Only the values are bound; the table and column names are pasted into the statement text as
    // given.
    db.exec(QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(table, values.keys().join(','), marks.join(',')),
            values.values());
}

QStringList dump(const Database& db, const QStringList& tables)
{
    QStringList lines;
    for (const QString& table : tables) {
        // Order By rowid makes the lines follow insertion order, so two dumps of an unchanged
        // table compare equal line by line.
        QSqlQuery query = db.exec("Select * From " + table + " Order By rowid");
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < query.record().count(); ++i)
                cells << (query.value(i).isNull() ? "<null>" : query.value(i).toString());
            lines << table + ": " + cells.join('|');
        }
    }
    return lines;
}

std::vector<QVariantList> rows(const QString& path, const QString& table)
{
    // A separate read-only connection to the given file, so an exported database is read apart
    // from the fixture's main database.
    Database file;
    file.open(path, Database::Mode::ReadOnly);
    std::vector<QVariantList> result;
    QSqlQuery query = file.exec("Select * From " + table + " Order By rowid");
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result.push_back(row);
    }
    return result;
}

ExportTest::ExportTest()
{
    // The template is copied to /Envios before any export runs; exports are written under salida
    // (see out()).
    createExchangeTemplate(folder.file("/Envios"));
    QDir(folder.path()).mkdir("salida");
    // A fixed US English locale keeps number and date text the same on every machine.
    session.context.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    insertRow(db, "Departamentos", {{"Codigo", "99"}, {"Nombre", "Cundinamarca Test"}, {"Correo", "cundinamarca@korvel.example"}});
    insertRow(db, "Empresas", {{"Codigo", "C1"}, {"Nombre", "Constructora Sol"}, {"Nit", 900123}, {"Email", "sol@example.com"}});
    // The site refers to client C1 and to the department by its name, not by its code.
    insertRow(db, "Obras", {{"Empresa", "C1"}, {"Codigo", "5"}, {"Nombre", "Torre Norte"}, {"Departamento", "Cundinamarca Test"},
                            {"FechaI", "2023-02-01"}, {"Marca", 1}, {"Centimetros", 1}, {"Frentes", 0}, {"Camion10", 1}});
    insertRow(db, "Lista", {{"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "Unico"}, {"Lista", "Losa 1"}, {"OrdenC", "OC-7"},
                            {"Fecha", "2020-01-02"}, {"Desde", "2020-01-02"}, {"Hasta", "2020-01-03"}});
    insertRow(db, "ContactosObras", {{"Empresa", "C1"}, {"Obra", "5"}, {"Codigo", "1"}, {"Nombre", "Ana"}});
    // This contact (site 6) and the F9 figure of client C2 lie outside the fixture list's client
    // C1 and site 5.
    insertRow(db, "ContactosObras", {{"Empresa", "C1"}, {"Obra", "6"}, {"Codigo", "1"}, {"Nombre", "Otra obra"}});
    insertRow(db, "FigurasP", {{"Empresa", "C1"}, {"Codigo", "F1"}, {"Nombre", "Gancho"}, {"Fila", 1}, {"Medida", "A"}});
    insertRow(db, "FigurasP", {{"Empresa", "C1"}, {"Codigo", "F2"}, {"Nombre", "Otra"}, {"Fila", 1}});
    insertRow(db, "FigurasP", {{"Empresa", "C2"}, {"Codigo", "F9"}, {"Nombre", "Ajena"}, {"Fila", 1}});
}

void ExportTest::addBar(const QString& element, int row, const QVariantMap& extra)
{
    // Default bar: 10 pieces of diameter 4, length 300, shape L, hence the mark 4300L; PesoT 298
    // is 10 times PesoU 2.98. Key columns come from key, so the bar belongs to the fixture list.
    QVariantMap values{{"Tipo", "FI"}, {"Cliente", key.client}, {"Obra", key.site}, {"Frente", key.sector},
                       {"Lista", key.list}, {"Elemento", element}, {"Numero", "1"}, {"Plano", "1"}, {"Fila", row},
                       {"MarcaL", "4300L"}, {"Diametro", "4"}, {"Longitud", 300}, {"Cantidad", 10}, {"Figura", "L"},
                       {"PesoU", 2.98}, {"PesoT", 298}, {"M1", "A"}, {"L1", 300}, {"T1", "L"}};
    // Entries of extra replace defaults of the same name or add columns; changing Diametro or
    // Longitud without MarcaL leaves the mark no longer matching the cut.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        values[it.key()] = it.value();
    insertRow(db, "ListaD", values);
}

ExportOutcome ExportTest::runExport()
{
    // Each call builds a new ExportForProduction on the session context.
    return ExportForProduction(session.context).run(key, names);
}

QStringList ExportTest::appFolderEntries() const
{
    // Hidden entries are included and sorted by name, so a test sees every file left in the
    // folder, leftovers too.
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace cv::test
