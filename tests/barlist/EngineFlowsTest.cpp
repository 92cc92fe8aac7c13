// The main flows on each engine of the main database: an element typed and
// saved in the editor is seen by another user choosing the list again, and
// feeds the copy, the export and its import, the reports and the files for
// the bending machine and the spreadsheet, all through the real commands.
#include "EditorFixture.h"

#include "exchange/ExportForProduction.h"
#include "shell/AppFolder.h"
#include "support/CliRun.h"

#include <QFile>

namespace cv::test {

namespace {

// Each case starts from list "Losa 1" already holding element Viga with two straight bars, saved
// through the editor. The suite runs once per engine of the main database.
class EngineFlows : public EngineEditorFixture {
protected:
    void SetUp() override
    {
        EngineEditorFixture::SetUp();
        // When the base setup has marked the case skipped, none of the inserts or editor steps
        // below run.
        if (IsSkipped())
            return;
        db().exec("Insert Into Departamentos (Codigo, Nombre, Correo) Values ('99', 'Cundinamarca', 'cund@korvel.example')");
        // This has no Where clause, so every site row gets the department, start date and other
        // columns that the later command-line flows read.
        db().exec("Update Obras Set Departamento='Cundinamarca', FechaI='2024-01-15', Frentes=0, Camion10=1");
        chooseSite();
        typeList("Losa 1");
        // The mark box is unchecked before bars are typed by hand, as every bar-typing fixture in
        // these tests does.
        editor->userCheck("FMarca", false);
        typeBar(1, "4", "300", "2");
        typeBar(2, "5", "450", "3");
        editor->userClick("Grabar");
    }

    // This returns one "Elemento|Fila|Diametro|Longitud|Cantidad" string per row of a list,
    // ordered by element and row so that comparisons do not depend on storage order. It takes the
    // database as a parameter so that the same check can read another folder's database after an
    // import.
    QStringList stored(const Database& on, const QString& list)
    {
        QStringList rows;
        QSqlQuery q = on.exec("Select Elemento, Fila, Diametro, Longitud, Cantidad From ListaD Where Lista=? Order By Elemento, Fila",
                              {list});
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toString()}
                        .join('|');
        return rows;
    }
    // These are the rows SetUp saved: bar 4 of 300 with 2 pieces, and bar 5 of 450 with 3 pieces.
    const QStringList saved{"Viga|1|4|300|2", "Viga|2|5|450|3"};
    // These are the command-line options that name the list SetUp saved. Each command below
    // appends its own options to them.
    const QStringList key{"--client", "900", "--site", "2", "--sector", "Unico", "--list", "Losa 1"};
};

} // namespace

TEST_P(EngineFlows, AnotherUserSeesTheSavedElementAndLoadsIt)
{
    ASSERT_EQ(stored(db(), "Losa 1"), saved);
    // A second session on the same folder stands in for another user of the same data.
    TestSession other{folder};
    auto* form = qobject_cast<Form3*>(other.host->open("Form3"));
    ASSERT_NE(form, nullptr);
    form->userPick("FCliente", "Constructora Sol");
    form->userPick("FObra", "Torre Norte");
    form->userPick("FLista", "Losa 1");
    // An element appears in the box as its name, two spaces and its number.
    ASSERT_TRUE(form->control("ElementosD").items().contains("Viga  1"));
    form->userPick("ElementosD", "Viga  1");
    EXPECT_EQ(form->cellText("Lista", 2, BarGrid::Length), "450");
    EXPECT_EQ(form->cellText("Lista", 2, BarGrid::Pieces), "3");

    // An element the first user saves now shows when the list is chosen again.
    editor->userSetText("FElemento", "Columna");
    editor->userLeave("FElemento");
    editor->userLeave("FPlano");
    typeBar(1, "6", "250", "4");
    editor->userClick("Grabar");
    // Picking the list again is what refreshes the other user's element box; the new element is
    // only expected after this step.
    form->userPick("FLista", "Losa 1");
    EXPECT_TRUE(form->control("ElementosD").items().contains("Columna  1"));
    EXPECT_TRUE(other.dialogs.failures().isEmpty()) << other.dialogs.failures().join('\n').toStdString();
}

TEST_P(EngineFlows, CopyReportsAndMachineFiles)
{
    writeReportFiles(folder.path());
    // The copy runs through the command-line tool. The copy must carry both rows unchanged under
    // the new name.
    const CliRun copy = runCli(folder.path(), "copy-list", key + QStringList{"--as", "Losa 2"});
    ASSERT_EQ(copy.code, 0) << copy.err.toStdString() << copy.out.toStdString();
    EXPECT_EQ(stored(db(), "Losa 2"), saved);

    // Each report must exit with code 0 and write a non-empty PDF.
    for (const char* report : {"verificacion", "resumen", "distribucion"}) {
        const QString pdf = folder.file(QStringLiteral("/%1.pdf").arg(QLatin1String(report)));
        const CliRun run = runCli(folder.path(), "report", QStringList{"--name", report} + key + QStringList{"--out", pdf});
        EXPECT_EQ(run.code, 0) << report << ": " << run.err.toStdString();
        EXPECT_GT(QFile(pdf).size(), 0) << report;
    }
    const CliRun xlsx = runCli(folder.path(), "xlsx", key + QStringList{"--out", folder.file("/lista.xlsx")});
    EXPECT_EQ(xlsx.code, 0) << xlsx.err.toStdString();
    const CliRun bvbs = runCli(folder.path(), "bvbs", key + QStringList{"--out", folder.file("/lista.abs")});
    EXPECT_EQ(bvbs.code, 0) << bvbs.err.toStdString();
    // Two records are expected, one for each bar row of the list.
    EXPECT_TRUE(bvbs.out.contains("Registros: 2")) << bvbs.out.toStdString();
    const CliRun query = runCli(folder.path(), "query", {"Select Lista, Count(*) As Filas From ListaD Group By Lista Order By Lista"});
    // Both lists show two rows each, so the copy neither lost rows nor changed the source list.
    EXPECT_EQ(query.out, "Lista,Filas\nLosa 1,2\nLosa 2,2\n");
}

TEST_P(EngineFlows, ExportAndImportIntoAnotherFolder)
{
    createExchangeTemplate(folder.file("/Envios"));
    const QString out = folder.file("/envio.mdb");
    const CliRun sent = runCli(folder.path(), "export", key + QStringList{"--out", out, "--yes", "--wire", "0"});
    ASSERT_EQ(sent.code, 0) << sent.err.toStdString() << sent.out.toStdString();
    ASSERT_TRUE(QFile::exists(out));

    // The receiving folder uses the same engine as the case, so the import is checked on each
    // engine.
    TestFolder office{GetParam()};
    const CliRun imported = runCli(office.path(), "import", {"--file", out});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString() << imported.out.toStdString();
    TestSession there{office};
    EXPECT_EQ(stored(there.context.mainDb, "Losa 1"), saved);
    // The import also brings the client row, not only the list's bar rows.
    EXPECT_EQ(there.context.mainDb.scalar("Select Nombre From Empresas Where Codigo='900'").toString(), "Constructora Sol");
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineFlows, bothEngines(), engineName);

} // namespace cv::test
