// A flat file's bars replayed through a bar-list session without any window
// (the command `import-flat`): element after element saved, pieces in
// `Cantidad`, the diameter decoded from the mark kept.
#include "data/Database.h"
#include "support/CliRun.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {
// CR-LF lines. V-101 holds a shape-6 bar, which is not imported, and C-1 ends with the unreadable
// quantity "xx"; these are the two omitted lines.
const QByteArray FlatFile = "ITEMS\r\nVIGAS\r\n    2V-101\r\n    1V-102\r\nCOLUMNAS\r\n    4C-1\r\nELEMENTOS\r\n"
                            "V-101\r\n   10    4  350    1\r\n    2    5  600    6\r\n    3    4  350    1\r\n"
                            "V-102\r\n    4    4  300    0\r\n"
                            "C-1\r\n    8    5  450    2\r\n   xx    5  450    2\r\n";
} // namespace

TEST(FlatReplay, EveryElementIsSavedWithItsPiecesAndTheLastOneToo)
{
    test::TestFolder folder;
    {
        // The block closes this connection before the command opens the same file.
        Database db;
        db.open(folder.file("/Ulmec.mdb"));
        db.exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 3)");
        db.exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
    }
    folder.write("/planos.txt", FlatFile);
    const test::CliRun run = test::runCli(folder.path(), "import-flat",
                                          {"--client", "900", "--site", "2", "--sector", "Unico", "--list", "P1", "--file",
                                           folder.file("/planos.txt")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Elementos grabados: 3")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("se omitieron 2")) << run.out.toStdString(); // shape 6, and the unreadable line

    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    // Total is pieces times the item count: V-101 counts 2, so 10 gives 20 and 3 gives 6; V-102
    // counts 1 (4); C-1 counts 4 (8 gives 32). V-101's row 2 is its third bar line, because the
    // dropped shape-6 bar takes no row.
    const struct {
        const char* number;
        int row;
        const char* mark;
        const char* diameter;
        int pieces;
        int total;
    } expected[] = {{"V-101", 1, "4350L", "4", 10, 20}, {"V-101", 2, "4350L", "4", 3, 6}, {"V-102", 1, "4300R", "4", 4, 4},
                    {"C-1", 1, "5450U", "5", 8, 32}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.number);
        QSqlQuery q = db.exec("Select Marca, Diametro, Cantidad, Total, PesoT From ListaD Where Lista='P1' And Numero=? And Fila=?",
                              {e.number, e.row});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), e.mark);
        EXPECT_EQ(q.value(1).toString(), e.diameter);
        EXPECT_EQ(q.value(2).toInt(), e.pieces);
        EXPECT_EQ(q.value(3).toInt(), e.total);
        EXPECT_GT(q.value(4).toDouble(), 0);
    }
    EXPECT_EQ(db.scalar("Select Count(*) From ListaD Where Lista='P1'").toInt(), 4);
    // Elemento is the item heading the element was listed under, not its identifier.
    EXPECT_EQ(db.scalar("Select Elemento From ListaD Where Numero='C-1'").toString(), "COLUMNAS");
}

TEST(FlatReplay, AMissingSiteOrFileIsAFailure)
{
    test::TestFolder folder;
    folder.write("/planos.txt", FlatFile);
    // The client and site were never stored here, so the command fails with 1.
    EXPECT_EQ(test::runCli(folder.path(), "import-flat",
                           {"--client", "900", "--site", "2", "--sector", "Unico", "--list", "P1", "--file", folder.file("/planos.txt")})
                  .code,
              1);
    // Missing arguments give 2, apart from the 1 of a failed import.
    EXPECT_EQ(test::runCli(folder.path(), "import-flat", {"--client", "900"}).code, 2);
}
