#include "ExportTestSupport.h"

#include "support/CliRun.h"

#include <QFile>

using namespace cv;
using namespace cv::test;

namespace {
CliRun runExportCommand(const QString& dataDir, const QStringList& args) { return runCli(dataDir, "export", args); }
} // namespace

TEST_F(ExportTest, CommandExportsWithYesAndOrdersTheWireGiven)
{
    addBar("VIGA", 1, {{"PesoT", 2000}});
    db.close();
    const QStringList base{"--client", "C1", "--site", "5", "--sector", "Unico", "--list", "Losa 1", "--out", out()};

    const CliRun declined = runExportCommand(folder.path(), base);
    EXPECT_EQ(declined.code, 1);
    EXPECT_TRUE(declined.err.contains("--yes")) << declined.err.toStdString();
    EXPECT_FALSE(QFile::exists(out()));

    const CliRun sent = runExportCommand(folder.path(), base + QStringList{"--yes", "--wire", "50"});
    ASSERT_EQ(sent.code, 0) << sent.err.toStdString() << sent.out.toStdString();
    EXPECT_TRUE(sent.out.contains("-> \"50\"")) << sent.out.toStdString();
    EXPECT_TRUE(sent.out.contains("Archivo escrito: " + out())) << sent.out.toStdString();
    EXPECT_TRUE(sent.out.contains("Enviar a: cundinamarca@korvel.example")) << sent.out.toStdString();
    EXPECT_EQ(rows(out(), "ListaD").size(), 2u);
}

TEST_F(ExportTest, CommandReportsStopsAndBadArguments)
{
    addBar("VIGA", 1, {{"Cantidad", 0}});
    db.close();
    const CliRun stopped = runExportCommand(folder.path(), {"--client", "C1", "--site", "5", "--sector", "Unico", "--list",
                                                            "Losa 1", "--out", out(), "--yes"});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_TRUE(stopped.out.contains("Cantidades en 0")) << stopped.out.toStdString();
    EXPECT_TRUE(stopped.out.contains("input ")) << "the wire box is shown and cancelled without --wire";
    EXPECT_FALSE(QFile::exists(out()));

    EXPECT_EQ(runExportCommand(folder.path(), {"--client", "C1"}).code, 2);
    EXPECT_EQ(runExportCommand(folder.path(), {"--bogus", "x"}).code, 2);
}
