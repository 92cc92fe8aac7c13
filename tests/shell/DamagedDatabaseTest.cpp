// A damaged main database: the start-up says so in Spanish and offers to
// read it only; no command writes to it; the commands that only read still
// work.
#include "data/Database.h"
#include "shell/AppFolder.h"
#include "support/CliRun.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace cv;
using namespace cv::test;

namespace {

// The database with one bar list, then one byte short, as a copy that
// stopped early leaves it.
void damage(const TestFolder& folder)
{
    {
        Database db;
        db.open(folder.file("/Ulmec.mdb"));
        db.exec("Insert Into Empresas (Codigo, Nombre) Values ('900', 'Constructora Sol')");
        db.exec("Insert Into Obras (Empresa, Codigo, Nombre, Centimetros) Values ('900', '2', 'Torre Norte', 1)");
        db.exec("Insert Into Lista (Cliente, Obra, Frente, Lista) Values ('900', '2', 'Unico', 'L1')");
        db.exec("Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Fila, Cantidad, PesoT, "
                "Diametro, Longitud, NFigura) Values ('FI', '900', '2', 'Unico', 'L1', 'VIGA', '1', '1', 1, 2, 5, '4', 300, "
                "'Barra recta')");
    }
    const QString path = folder.file("/Ulmec.mdb");
    QFile::resize(path, QFileInfo(path).size() - 1);
}

QByteArray bytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

const QString Damaged = QStringLiteral("La base de datos Ulmec.mdb está dañada");

} // namespace

TEST(DamagedDatabase, StartUpSaysSoAndOffersReadOnlyUse)
{
    TestFolder folder;
    damage(folder);
    const QByteArray before = bytes(folder.file("/Ulmec.mdb"));
    folder.write("/KorvelActual", "Delete From ListaD\n");

    const auto yes = runScript(folder, "answer Sí\ncaption Pelmaris\nopen Form3\npick FCliente \"Constructora Sol\"\n"
                                       "sql \"select count(*) from ListaD\"\n");
    ASSERT_GE(yes.transcript.size(), 1);
    EXPECT_TRUE(yes.transcript.first().startsWith("message error YesNo \"" + Damaged)) << yes.transcript.first().toStdString();
    EXPECT_TRUE(yes.transcript.first().contains("¿Desea abrirla solo para consultar?"));
    EXPECT_TRUE(yes.transcript.contains("    1")) << yes.transcript.join('\n').toStdString();
    EXPECT_TRUE(yes.transcript.contains("caption Pelmaris \"Korvel Ulmec (solo consulta)\""));
    // Nothing was written: not the update script, not the start-up.
    EXPECT_EQ(bytes(folder.file("/Ulmec.mdb")), before);
    EXPECT_TRUE(QFile::exists(folder.file("/KorvelActual")));

    const auto no = runScript(folder, "answer No\nwindows\n");
    EXPECT_EQ(no.result, 0) << no.errors.join('\n').toStdString();
    EXPECT_EQ(bytes(folder.file("/Ulmec.mdb")), before);
}

TEST(DamagedDatabase, CommandsThatWriteRefuseAndThoseThatReadWork)
{
    TestFolder folder;
    damage(folder);
    const QByteArray before = bytes(folder.file("/Ulmec.mdb"));
    const QStringList list{"--client", "900", "--site", "2", "--sector", "Unico", "--list", "L1"};
    for (const auto& [command, args] : std::initializer_list<std::pair<const char*, QStringList>>{
             {"copy-list", list + QStringList{"--as", "L2"}},
             {"copy-list", list + QStringList{"--as", "L2", "--rename"}},
             {"copy-element", list + QStringList{"--element", "VIGA", "--number", "1", "--plan", "1", "--as", "B"}},
             {"export", list + QStringList{"--out", folder.file("/envio"), "--yes", "--wire", "25"}}}) {
        const CliRun run = runCli(folder.path(), command, args);
        EXPECT_EQ(run.code, 1) << command;
        EXPECT_TRUE(run.err.contains(Damaged)) << command << ": " << run.err.toStdString();
    }
    EXPECT_EQ(bytes(folder.file("/Ulmec.mdb")), before);
    EXPECT_FALSE(QFile::exists(folder.file("/envio")));

    const CliRun query = runCli(folder.path(), "query", {"select Lista from ListaD"});
    EXPECT_EQ(query.code, 0) << query.err.toStdString();
    EXPECT_EQ(query.out, "Lista\nL1\n");
    writeReportFiles(folder.path());
    const CliRun report = runCli(folder.path(), "report", QStringList{"--name", "resumen", "--out", folder.file("/r.pdf")} + list);
    EXPECT_EQ(report.code, 0) << report.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder.file("/r.pdf")));
    EXPECT_EQ(bytes(folder.file("/Ulmec.mdb")), before);
}
