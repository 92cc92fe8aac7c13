/*
 * Checks that `createAppFolder` builds a working data folder and refuses to overwrite one or to
 * use a folder that does not exist. It also runs the command-line program to check that `init`
 * creates its target folder and that `query` creates nothing. The `query` tests check its CSV
 * output, its refusal of any write and its message for a file that is not a database. The CLI
 * tests start a separate process and read its exit code and its standard output and error.
 */
#include "support/CliRun.h"
#include "data/Database.h"
#include "shell/AppFolder.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

using namespace cv;

TEST(AppFolder, InitLaysOutAReadyFolder)
{
    test::TestFolder folder(false);
    createAppFolder(folder.path());
    for (const char* file : {"/Ulmec.mdb", "/Envios", "/Cartavarra.ini", "/Principal.jpg", "/Principal1.jpg",
                             "/Manual Cartavarra.html", "/Logo.jpg", "/Catalogo/501.png"})
        EXPECT_TRUE(QFile::exists(folder.file(QString::fromLatin1(file)))) << file;
    EXPECT_GE(QDir(folder.file("/Imagenes")).entryList(QDir::Files).size(), 3);
    EXPECT_FALSE(QImage(folder.file("/Catalogo/501.png")).isNull());

    // Every picture the catalogue names is there.
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    QSqlQuery q = db.exec("Select Imagen From Figuras Where Imagen<>''");
    while (q.next())
        EXPECT_TRUE(QFile::exists(folder.file("/Catalogo/" + q.value(0).toString()))) << q.value(0).toString().toStdString();
}

TEST(AppFolder, InitRefusesToOverwriteOrAMissingFolder)
{
    test::TestFolder folder;
    // The database bytes are read before the refused call, so the test can prove that the throw
    // left the existing file unchanged byte for byte.
    const QByteArray before = [&] {
        QFile f(folder.file("/Ulmec.mdb"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_THROW(createAppFolder(folder.path()), AppFolderError);
    QFile f(folder.file("/Ulmec.mdb"));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    // Called directly, `createAppFolder` throws for a missing folder, yet the CLI's `init` in the
    // next test still creates one.
    EXPECT_THROW(createAppFolder(folder.file("/missing")), AppFolderError);
}

TEST(AppFolder, InitCreatesTheFolderItIsGivenButNoOtherCommandDoes)
{
    test::TestFolder parent(false);
    const QString fresh = parent.file("/nueva/carpeta");
    QProcess init;
    init.start(QStringLiteral(CARTAVARRA_CLI), {"--data-dir", fresh, "init"});
    ASSERT_TRUE(init.waitForFinished(60000));
    EXPECT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(fresh + "/Ulmec.mdb"));

    const QString missing = parent.file("/otra");
    QProcess query;
    query.start(QStringLiteral(CARTAVARRA_CLI), {"--data-dir", missing, "query", "select 1"});
    ASSERT_TRUE(query.waitForFinished(60000));
    // Exit code 2 marks a missing data folder, and `query` must not create that folder while
    // failing.
    EXPECT_EQ(query.exitCode(), 2);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

namespace {
// Adapts `test::runCli` to out-parameters, so each call site gets the exit code as the return
// value and can compare it inline.
int runCli(const QString& dir, const QString& name, const QStringList& args, QString* out, QString* err)
{
    const test::CliRun run = test::runCli(dir, name, args);
    *out = run.out;
    *err = run.err;
    return run.code;
}
} // namespace

TEST(Cli, QueryPrintsCsvInTableOrderAndRefusesWrites)
{
    test::TestFolder folder;
    QString out, err;
    EXPECT_EQ(runCli(folder.path(), "query", {"select * from Diametro where Codigo in ('2','4mm') order by Orden desc"}, &out, &err), 0);
    // The header follows the table's column order, and `order by Orden desc` puts Orden 19 before
    // Orden 10.
    EXPECT_EQ(out, "Codigo,Nombre,Orden,PesoU,Mandril,MandrilEstribo\n2,2,19,0.25,38,26\n4mm,4mm,10,0.09864,24,16\n");

    for (const QString& write : {QStringLiteral("delete from Diametro"), QStringLiteral("update Diametro set PesoU=0"),
                                 QStringLiteral("with x as (select 1) delete from Diametro"),
                                 QStringLiteral("select 1; delete from Diametro"), QStringLiteral("pragma user_version=5"),
                                 QStringLiteral("attach database 'x.db' as x")}) {
        out.clear();
        err.clear();
        EXPECT_NE(runCli(folder.path(), "query", {write}, &out, &err), 0) << write.toStdString();
        EXPECT_FALSE(err.isEmpty());
    }
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    // All 19 rows still have PesoU > 0 and no x.db exists, which shows that none of the refused
    // statements ran.
    EXPECT_EQ(db.scalar("Select count(*) From Diametro Where PesoU>0").toInt(), 19);
    EXPECT_FALSE(QFile::exists(folder.file("/x.db")));
}

TEST(Cli, QueryOnACorruptDatabaseGivesAClearMessage)
{
    test::TestFolder folder(false);
    folder.write("/Ulmec.mdb", QByteArray("this is not a database at all, just text").repeated(200));
    QString out, err;
    // A text file in place of the database makes `query` exit with code 1 and a readable message
    // rather than crash.
    EXPECT_EQ(runCli(folder.path(), "query", {"select * from Diametro"}, &out, &err), 1);
    EXPECT_TRUE(err.contains("no es una base de datos")) << err.toStdString();
}
