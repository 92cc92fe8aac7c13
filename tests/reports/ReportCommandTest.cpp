/*
 * Tests the "report" command line through runCli. A good run writes the PDF and exits 0, bad
 * arguments exit 2 with a message on stderr, and failures while running, such as a missing report
 * file, no database or no problem rows, exit 1.
 */
#include "ReportTestSupport.h"

#include "support/CliRun.h"

#include <QFile>

using namespace cv;
using namespace cv::test;

namespace {
// Runs the report subcommand against the given data folder and returns its exit code and output.
CliRun runReport(const QString& dataDir, const QStringList& args) { return runCli(dataDir, "report", args); }
} // namespace

TEST_F(ReportTest, CommandWritesThePdfAndRefusesBadInput)
{
    // The fixture's connection is closed before the command opens the same data folder.
    db.close();
    const QString pdf = folder.file("/resumen.pdf");
    const QStringList base{"--client", "C1", "--site", "5", "--sector", "Unico", "--list", "Losa 1", "--out", pdf};

    const CliRun ok = runReport(folder.path(), QStringList{"--name", "resumen"} + base);
    EXPECT_EQ(ok.code, 0) << ok.err.toStdString();
    EXPECT_GT(QFile(pdf).size(), 0);

    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    // Each case must exit 2 with its message on stderr. In the last case, base.mid(2) drops base's
    // own client pair, leaving only the empty --client.
    for (const Case& k : {Case{QStringList{"--name", "nada"} + base, 2, "informe desconocido"},
                          Case{base, 2, "falta --name"},
                          Case{QStringList{"--name", "resumen", "--bogus", "1"} + base, 2, "argumento inesperado"},
                          Case{QStringList{"--name", "verificacion", "--problems", "1"} + base, 2, "--problems"},
                          Case{QStringList{"--name", "resumen", "--client", ""} + base.mid(2), 2, "falta --client"}}) {
        const CliRun run = runReport(folder.path(), k.args);
        EXPECT_EQ(run.code, k.code) << k.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(k.message)) << run.err.toStdString();
    }

    QFile::remove(folder.file("/Distribucion.Rpt"));
    const CliRun missing = runReport(folder.path(), QStringList{"--name", "distribucion"} + base);
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains("No se encuentra el archivo de informe"));

    TestFolder noDatabase(false);
    // A folder without the database makes the command exit 1.
    EXPECT_EQ(runReport(noDatabase.path(), QStringList{"--name", "resumen"} + base).code, 1);
}

TEST_F(ReportTest, CommandPrintsChosenElementsAndSaysWhenNoProblemsExist)
{
    // Only Losa 1's flags are cleared, so the problem report has no rows to print.
    db.exec("Update ListaD Set Codigo=0, Fabricacion=0, Transporte=0 Where Lista='Losa 1'");
    db.close();
    const QStringList base{"--client", "C1", "--site", "5", "--sector", "Unico", "--list", "Losa 1",
                           "--out", folder.file("/p.pdf")};
    const CliRun none = runReport(folder.path(), QStringList{"--name", "problemas"} + base);
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.err.contains("No se Encuentran Figuras con Problemas"));

    const CliRun elements =
        runReport(folder.path(), QStringList{"--name", "verificacion", "--element", "VIGA:2", "--element", "COLUMNA"} + base);
    EXPECT_EQ(elements.code, 0) << elements.err.toStdString();
}
