// Saves that die half-way and saves that run at the same time, in real
// processes: the command-line tool replays an editor session that saves an
// element over and over, and is killed at random moments or runs beside a
// second one.
#include "EditorFixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

namespace cv::test {

namespace {

// An editor session that saves `element` `saves` times, each save storing
// three bars whose pieces all equal the save's number.
QString savingScript(const QString& element, int saves)
{
    QString script = QStringLiteral("open Form3\npick FCliente \"Constructora Sol\"\npick FObra \"Torre Norte\"\n"
                                    "set FLista \"L1\"\nleave FLista\nset FElemento \"%1\"\nleave FElemento\n"
                                    "check FMarca 0\n")
                         .arg(element);
    for (int row = 1; row <= 3; ++row)
        script += QStringLiteral("cell Lista %1 3 \"4\"\ncell Lista %1 4 \"%2\"\ncell Lista %1 5 \"Barra recta\"\n"
                                 "cell Lista %1 6 \"1\"\n")
                      .arg(row)
                      .arg(100 * row);
    script += QStringLiteral("click Grabar\n");
    for (int save = 2; save <= saves; ++save) {
        for (int row = 1; row <= 3; ++row)
            script += QStringLiteral("cell Lista %1 6 \"%2\"\n").arg(row).arg(save);
        script += QStringLiteral("click Grabar\n");
    }
    return script;
}

class ChildSaves : public EditorFixture {
protected:
    void start(QProcess& child, const QString& scriptName)
    {
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral(CARTAVARRA_CLI), {"--data-dir", folder.path(), "run-script", folder.file(scriptName)});
        ASSERT_TRUE(child.waitForStarted());
    }
    // The element's rows: three, numbered 1 to 3, all from one save.
    void expectWholeSave(const QString& element)
    {
        QSqlQuery q = db().exec("Select Fila, Longitud, Cantidad From ListaD Where Elemento=? Order By Fila", {element});
        QStringList rows;
        QSet<QString> pieces;
        while (q.next()) {
            rows << q.value(0).toString() + "|" + q.value(1).toString();
            pieces << q.value(2).toString();
        }
        EXPECT_EQ(rows, QStringList({"1|100", "2|200", "3|300"})) << element.toStdString();
        EXPECT_EQ(pieces.size(), 1) << QStringList(pieces.values()).join(',').toStdString();
    }
};

} // namespace

TEST_F(ChildSaves, ASaveKilledAtAnyMomentLeavesTheOldRowsOrTheNewOnes)
{
    folder.write("/save.txt", savingScript("Viga", 40).toUtf8());
    // The first save, whole, before any kill.
    {
        QProcess first;
        start(first, "/save.txt");
        ASSERT_TRUE(first.waitForFinished(60000));
        ASSERT_EQ(first.exitCode(), 0) << first.readAll().toStdString();
    }
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);
    for (int round = 0; round < 10; ++round) {
        QProcess child;
        start(child, "/save.txt");
        QThread::msleep(150 + random.bounded(900));
        child.kill();
        child.waitForFinished(10000);
        // The next program to open the file rolls back a half-done save.
        Database check;
        check.open(folder.file("/Ulmec.mdb"));
        EXPECT_EQ(check.scalar("pragma integrity_check").toString(), "ok") << "round " << round;
        check.close();
        expectWholeSave("Viga");
    }
}

TEST_F(ChildSaves, TwoProgramsSavingDifferentElementsOfOneListBothSucceed)
{
    folder.write("/viga.txt", savingScript("Viga", 15).toUtf8());
    folder.write("/columna.txt", savingScript("Columna", 15).toUtf8());
    QProcess viga, columna;
    start(viga, "/viga.txt");
    start(columna, "/columna.txt");
    ASSERT_TRUE(viga.waitForFinished(120000));
    ASSERT_TRUE(columna.waitForFinished(120000));
    const QString vigaOut = viga.readAll(), columnaOut = columna.readAll();
    // Each may be told of the other at start; no save may fail.
    for (const QString& out : {vigaOut, columnaOut}) {
        EXPECT_FALSE(out.contains("ocupada")) << out.toStdString();
        EXPECT_FALSE(out.contains("locked")) << out.toStdString();
    }
    expectWholeSave("Viga");
    expectWholeSave("Columna");
    EXPECT_EQ(db().scalar("Select Cantidad From ListaD Where Elemento='Viga' And Fila=1").toInt(), 15);
    EXPECT_EQ(db().scalar("Select Cantidad From ListaD Where Elemento='Columna' And Fila=1").toInt(), 15);
    EXPECT_EQ(db().scalar("Select count(*) From Lista").toInt(), 1);
}

} // namespace cv::test
