// `cartavarra-cli import`: the same merges without the questions, every
// list's summary or duplicate message printed, exit 1 when nothing came in.
#include "ImportTestSupport.h"

#include "support/CliRun.h"

#include <QDir>
#include <QFile>

using namespace cv;
using namespace cv::test;

// Runs the command several times into the same receiver, so the second --file run meets the list
// the first one merged.
TEST(ImportCommand, FileFolderAndDatabase)
{
    Installation sender;
    fillSender(sender);
    const SenderLists lists;
    sender.exportList(lists.losa, sender.folder.file("/envio"));
    Installation receiver;

    CliRun run = runCli(receiver.folder.path(), "import", {"--file", sender.folder.file("/envio")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("message none OK \"El cliente es: Constructora Sol La Obra es: Torre Norte La Cartavarra se "
                                 "llama: Losa 1\" -> Aceptar"))
        << run.out.toStdString();
    // The closing tally line counts imported, duplicate and not-imported lists.
    EXPECT_TRUE(run.out.contains("Importadas: 1; duplicadas: 0; no importadas: 0"));

    // Again: the duplicate message, and nothing imported.
    run = runCli(receiver.folder.path(), "import", {"--file", sender.folder.file("/envio")});
    // Exit code 1 means no list came in; the reason goes to standard error, apart from the
    // transcript on standard output.
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.contains("message error OK \"La Cartavarra No se Subio por que estaba DUPLICADA\" -> Aceptar"));
    EXPECT_TRUE(run.err.contains("no se importó ninguna Cartavarra"));

    QDir(sender.folder.path()).mkpath("recibidos");
    sender.exportList(lists.muro, sender.folder.file("/recibidos/muro"));
    // A plain text file in the folder is named and skipped, without stopping the merge of the
    // exchange file beside it.
    sender.folder.write("/recibidos/nota.txt", "hola");
    run = runCli(receiver.folder.path(), "import", {"--folder", sender.folder.file("/recibidos")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("La Cartavarra se llama: Muro"));
    EXPECT_TRUE(run.out.contains("El archivo nota.txt no es una base de datos de Cartavarra"));

    // Every list of the other database, each reported.
    run = runCli(receiver.folder.path(), "import", {"--database", sender.folder.file("/Ulmec.mdb")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    // Losa 1 from the first run and Muro from the folder are both in Ulmec.mdb. Two of its three
    // lists are therefore duplicates, and only Vigas is new.
    EXPECT_EQ(run.out.count("DUPLICADA"), 2);
    EXPECT_TRUE(run.out.contains("La Cartavarra se llama: Vigas"));
    EXPECT_TRUE(run.out.contains("message information OK \"Se ha importado la Base de Datos\" -> Aceptar"));
    EXPECT_TRUE(run.out.contains("Importadas: 1; duplicadas: 2; no importadas: 0"));
    EXPECT_EQ(receiver.count("Select count(*) From Lista"), 3);
}

// The Access check runs only when nwind.mdb exists under CV_ACCESS_FIXTURES; the argument checks
// always run.
TEST(ImportCommand, AccessFilesAreReadAndBadArgumentsRefused)
{
    Installation receiver;
    const QString nwind = QDir(QStringLiteral(CV_ACCESS_FIXTURES)).filePath("nwind.mdb");
    if (QFile::exists(nwind)) {
        const CliRun run = runCli(receiver.folder.path(), "import", {"--database", nwind});
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.out.contains("Al archivo nwind.mdb le falta la tabla Lista; no es un archivo de Cartavarra")) << run.out.toStdString();
    }
    // Exit code 2 for no option, an option without its value, and an unknown option.
    EXPECT_EQ(runCli(receiver.folder.path(), "import", {}).code, 2);
    EXPECT_EQ(runCli(receiver.folder.path(), "import", {"--file"}).code, 2);
    EXPECT_EQ(runCli(receiver.folder.path(), "import", {"--files", "x"}).code, 2);
}
