/*
 * Runs the export command through runCli against the fixture's data folder and checks its exit
 * code, printed text and whatever is left at the --out path. As the cases show, code 1 means a
 * declined, stopped or refused export and code 2 means bad arguments. Without --yes the command
 * stops before writing, and --wire answers the wire question. --force allows replacing an existing
 * regular file but never a pipe, a folder or a link. Each test closes the fixture's database
 * connection before running the command on the same folder.
 */
#include "ExportTestSupport.h"

#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <qplatformdefs.h>
#include <sys/stat.h>

using namespace cv;
using namespace cv::test;

namespace {
// Runs the export subcommand with the given arguments against dataDir.
CliRun runExportCommand(const QString& dataDir, const QStringList& args) { return runCli(dataDir, "export", args); }
} // namespace

TEST_F(ExportTest, CommandExportsWithYesAndOrdersTheWireGiven)
{
    addBar("VIGA", 1, {{"PesoT", 2000}});
    db.close();
    const QStringList base{"--client", "C1", "--site", "5", "--sector", "Unico", "--list", "Losa 1", "--out", out()};

    // Without --yes the command declines with code 1, names --yes on stderr and writes nothing.
    const CliRun declined = runExportCommand(folder.path(), base);
    EXPECT_EQ(declined.code, 1);
    EXPECT_TRUE(declined.err.contains("--yes")) << declined.err.toStdString();
    EXPECT_FALSE(QFile::exists(out()));

    const CliRun sent = runExportCommand(folder.path(), base + QStringList{"--yes", "--wire", "50"});
    ASSERT_EQ(sent.code, 0) << sent.err.toStdString() << sent.out.toStdString();
    // The wire given with --wire is echoed as -> "50".
    EXPECT_TRUE(sent.out.contains("-> \"50\"")) << sent.out.toStdString();
    EXPECT_TRUE(sent.out.contains("Archivo escrito: " + out())) << sent.out.toStdString();
    EXPECT_TRUE(sent.out.contains("Enviar a: cundinamarca@korvel.example")) << sent.out.toStdString();
    // Two rows: the one bar plus the wire that --wire ordered.
    EXPECT_EQ(rows(out(), "ListaD").size(), 2u);
}

TEST_F(ExportTest, CommandReportsStopsAndBadArguments)
{
    // A zero quantity makes the export stop with the Cantidades en 0 warning.
    addBar("VIGA", 1, {{"Cantidad", 0}});
    db.close();
    const CliRun stopped = runExportCommand(folder.path(), {"--client", "C1", "--site", "5", "--sector", "Unico", "--list",
                                                            "Losa 1", "--out", out(), "--yes"});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_TRUE(stopped.out.contains("Cantidades en 0")) << stopped.out.toStdString();
    EXPECT_TRUE(stopped.out.contains("input ")) << "the wire box is shown and cancelled without --wire";
    EXPECT_FALSE(QFile::exists(out()));

    // A missing required argument and an unknown option both give exit code 2.
    EXPECT_EQ(runExportCommand(folder.path(), {"--client", "C1"}).code, 2);
    EXPECT_EQ(runExportCommand(folder.path(), {"--bogus", "x"}).code, 2);
}

// The file is put at the chosen path only over a regular file (or nothing):
// a pipe, a folder or a link there is refused and left as it was; an existing
// file is replaced only when the command is told to.
TEST_F(ExportTest, CommandWritesOnlyOverARegularFileAndOnlyWhenForced)
{
    addBar("VIGA", 1, {{"PesoT", 2000}});
    db.close();
    QDir().mkpath(QFileInfo(out()).absolutePath());
    const QStringList base{"--client", "C1", "--site", "5", "--sector", "Unico", "--list", "Losa 1", "--yes"};
    const QString dir = QFileInfo(out()).absolutePath();

    const QString fifo = dir + "/tuberia";
    // mkfifo and the lstat below are POSIX calls, so this test relies on a POSIX system.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folderTarget = dir + "/carpeta";
    QDir().mkpath(folderTarget);
    const QString link = dir + "/enlace";
    // The link points at the main database file.
    QFile::link(folder.file("/Ulmec.mdb"), link);
    for (const QString& target : {fifo, folderTarget, link}) {
        // --force is passed, and each of these targets must still be refused with code 1.
        const CliRun refused = runExportCommand(folder.path(), base + QStringList{"--out", target, "--force"});
        EXPECT_EQ(refused.code, 1) << target.toStdString();
        EXPECT_TRUE(refused.err.contains("no se puede guardar")) << refused.err.toStdString();
    }
    QT_STATBUF st;
    // lstat does not follow the link, so this confirms that the pipe is still a pipe and the link
    // is still a link.
    ASSERT_EQ(QT_LSTAT(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    QFile existing(out());
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("anterior");
    existing.close();
    // An existing regular file without --force is kept, and the error names --force.
    const CliRun kept = runExportCommand(folder.path(), base + QStringList{"--out", out()});
    EXPECT_EQ(kept.code, 1);
    EXPECT_TRUE(kept.err.contains("--force")) << kept.err.toStdString();
    // The file still has the 8 bytes of anterior.
    EXPECT_EQ(QFileInfo(out()).size(), 8);

    const CliRun replaced = runExportCommand(folder.path(), base + QStringList{"--out", out(), "--force"});
    ASSERT_EQ(replaced.code, 0) << replaced.err.toStdString();
    EXPECT_EQ(rows(out(), "ListaD").size(), 1u);
    // Nothing but the new file is left beside it.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3) // envio, tuberia, enlace
        << QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).join(' ').toStdString();
}

// A list whose exchange file name the system cannot create (kept from before
// names had limits) is told so, not reported as a failed template copy.
TEST_F(ExportTest, AFileNameTooLongForTheSystemIsToldSo)
{
    // 300 characters is more than the 251 the message reports as the limit.
    const QString longName(300, u'L');
    db.exec("Update ListaD Set Lista=?", {longName});
    db.exec("Update Lista Set Lista=?", {longName});
    dialogs.answerMessage(Answer::Yes); // the weight summary
    dialogs.answerMessage(Answer::No);  // no annealed wire
    dialogs.answerMessage(Answer::Ok);
    SCOPED_TRACE("");
    // The key and the display names both carry the long list name, so the exchange file name is
    // built from it.
    const ExportOutcome outcome = ExportForProduction(session.context).run({"C1", "5", "Unico", longName},
                                                                          {"Cliente", "Obra", longName, "Unico", false});
    EXPECT_EQ(outcome.result, ExportResult::Failed);
    EXPECT_TRUE(outcome.error.startsWith("No se puede crear el archivo de envío")) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains("admite 251 como máximo")) << outcome.error.toStdString();
}
