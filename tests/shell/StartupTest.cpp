/*
 * Tests the program start through runScript, which runs startProgram under scripted dialogs and
 * returns what they recorded as a transcript. It covers trimming of the application path and
 * renaming of the auxiliary program. It also covers taking over the earlier edition's database,
 * messages for a missing or corrupt database, and the comma decimal separator warning. The
 * remaining tests are the KorvelActual update script, the entry window's rotating pictures and
 * opening the manual.
 */
#include "data/Database.h"
#include "shell/StartupFiles.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace cv;

namespace {
void writePicture(const test::TestFolder& folder, const QString& name, Qt::GlobalColor color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(folder.file(name)));
}

// Finds the first transcript line starting with "sql " and returns the line `line` places after
// it, trimmed, so 1 gives the first row of the answer. It gives an empty string when there is no
// sql line or the offset runs past the end.
QString sqlAnswer(const test::ScriptOutcome& outcome, int line)
{
    const int at = outcome.transcript.indexOf(QRegularExpression("^sql .*"));
    return at >= 0 && at + line < outcome.transcript.size() ? outcome.transcript[at + line].trimmed() : QString();
}
} // namespace

TEST(Startup, AppPathNeverEndsWithASeparator)
{
    EXPECT_EQ(trimmedAppPath("/opt/cartavarra/"), "/opt/cartavarra");
    EXPECT_EQ(trimmedAppPath("/opt/cartavarra"), "/opt/cartavarra");
    // Trimming the root separator leaves nothing, and a drive root keeps only its letter and
    // colon.
    EXPECT_EQ(trimmedAppPath("/"), "");
    EXPECT_EQ(trimmedAppPath("C:\\"), "C:");
}

TEST(Startup, AuxiliaryProgramIsRenamedOnce)
{
    // false gives an empty folder, so only the written file is present.
    test::TestFolder folder(false);
    folder.write("/CuadroH.exe", "new");
    EXPECT_TRUE(renameAuxiliaryProgram(folder.path()));
    EXPECT_FALSE(QFile::exists(folder.file("/CuadroH.exe")));
    folder.write("/CuadroH.exe", "newer");
    // A second file of the same name is not renamed again: the call reports false and the file
    // stays.
    EXPECT_FALSE(renameAuxiliaryProgram(folder.path()));
    EXPECT_TRUE(QFile::exists(folder.file("/CuadroH.exe")));
}

TEST(Startup, FirstStartOverTheEarlierEditionCopiesItsDatabase)
{
    test::TestFolder folder;
    // Only the earlier edition's file exists at start, so start-up must produce Ulmec.mdb from it.
    // Both files existing afterwards shows the old one is copied, not moved.
    QFile::rename(folder.file("/Ulmec.mdb"), folder.file("/Pelmaris.mdb"));
    QDir().mkpath(folder.file("/Imagenes"));
    for (const char* n : {"01", "09", "10", "83", "84"})
        folder.write(QStringLiteral("/Imagenes/PelmarisQuentos0%1.jpg").arg(n), "old");
    const auto outcome = test::runScript(folder, "caption Pelmaris\nsql \"select count(*) from Diametro\"\n");
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    EXPECT_TRUE(outcome.transcript.contains("caption Pelmaris \"Korvel Ulmec\""));
    EXPECT_EQ(sqlAnswer(outcome, 1), "19");
    EXPECT_TRUE(QFile::exists(folder.file("/Ulmec.mdb")));
    EXPECT_TRUE(QFile::exists(folder.file("/Pelmaris.mdb")));
    for (const char* n : {"01", "09", "10", "83"})
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("/Imagenes/PelmarisQuentos0%1.jpg").arg(n)))) << n;
    EXPECT_TRUE(QFile::exists(folder.file("/Imagenes/PelmarisQuentos084.jpg")));
}

TEST(Startup, NoDatabaseAtAllIsReportedAndTheMainWindowStillComesUp)
{
    test::TestFolder folder(false);
    // The message names the folder in native separators, so the expected text is built the same
    // way.
    const QString expected = QStringLiteral("No se encuentra el archivo %1/Pelmaris.mdb53").arg(QDir::toNativeSeparators(folder.path()));
    const auto outcome = test::runScript(folder, "answer Aceptar\nwindows\n");
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    EXPECT_TRUE(outcome.transcript.contains(QStringLiteral("message error OK \"%1\" -> Aceptar").arg(expected)))
        << outcome.transcript.join('\n').toStdString();
    EXPECT_TRUE(outcome.transcript.contains("windows Pelmaris Presentacion"));
}

TEST(Startup, CorruptDatabaseGivesAClearMessageNotACrash)
{
    test::TestFolder folder(false);
    // 7000 bytes of repeated text with the database's name, so opening finds a file that is not a
    // database.
    folder.write("/Ulmec.mdb", QByteArray("garbage").repeated(1000));
    const auto outcome = test::runScript(folder, "answer Aceptar\nwindows\n");
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    ASSERT_GE(outcome.transcript.size(), 1);
    EXPECT_TRUE(outcome.transcript.first().startsWith("message error OK \"El archivo")) << outcome.transcript.first().toStdString();
    EXPECT_TRUE(outcome.transcript.first().contains("no es una base de datos válida"));
}

TEST(Startup, CommaDecimalSeparatorWarnsOnceAndGoesOn)
{
    test::TestFolder folder;
    // A comma locale is set before start-up, and the OK answer is queued for the warning. The
    // check of 1 below shows the warning appears once, and the caption shows the start went on.
    const auto outcome = test::runScript(folder, "locale es_CO\nanswer Aceptar\ncaption Pelmaris\nwindows\n");
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    EXPECT_EQ(outcome.transcript.filter("separador decimal en coma").size(), 1);
    EXPECT_TRUE(outcome.transcript.contains("caption Pelmaris \"Korvel Ulmec\""));
    // The helper is also checked directly: a period locale gives true, and a comma locale gives
    // false.
    EXPECT_TRUE(decimalSeparatorIsPeriod(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(decimalSeparatorIsPeriod(QLocale(QLocale::German, QLocale::Germany)));
}

TEST(Startup, UpdateScriptSkipsAFailingLineAndIsDeleted)
{
    test::TestFolder folder;
    // Lines end in CR LF, one names a table that does not exist, and one is blank. The answer
    // "1,99" proves the line before the bad one and the line after it both ran.
    folder.write("/KorvelActual",
                 "Insert Into Elementos (Codigo, Nombre) Values ('900', 'Primero')\r\n"
                 "Insert Into NoSuchTable Values (1)\r\n"
                 "\r\n"
                 "Update Diametro Set Orden = 99 Where Codigo = '10'\r\n");
    const auto outcome = test::runScript(folder, "sql \"select (select count(*) from Elementos where Codigo='900'), "
                                                 "(select Orden from Diametro where Codigo='10')\"\n");
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    EXPECT_EQ(sqlAnswer(outcome, 1), "1,99");
    // After being applied, even with a failed line, the script file is removed.
    EXPECT_FALSE(QFile::exists(folder.file("/KorvelActual")));
}

TEST(Startup, UpdateScriptWaitsWhenTheDatabaseCannotBeOpened)
{
    test::TestFolder folder(false);
    // With a database that cannot be opened, the script is not applied and its file is kept.
    folder.write("/Ulmec.mdb", QByteArray("garbage").repeated(1000));
    folder.write("/KorvelActual", "Update Diametro Set Orden = 1\n");
    const auto outcome = test::runScript(folder, "answer Aceptar\nwindows\n");
    EXPECT_EQ(outcome.result, 0);
    EXPECT_TRUE(QFile::exists(folder.file("/KorvelActual")));
}

TEST(Startup, EntryWindowShowsThePicturesInTurn)
{
    test::TestFolder folder;
    QDir().mkpath(folder.file("/Imagenes"));
    writePicture(folder, "/Imagenes/b.png", Qt::red);
    writePicture(folder, "/Imagenes/A.png", Qt::blue);
    folder.write("/Imagenes/c.txt", "not a picture");
    // Holds the trailing slash so the expected paths are just dir plus the file name.
    const QString dir = folder.file("/Imagenes/");
    // The waits add up to 1, 3, 4, 7 and 10 seconds. Pictures are taken in order A.png then b.png,
    // the text file is skipped as unloadable, and after the last file the turn returns to the
    // first.
    const auto outcome = test::runScript(folder,
                                         "show Image2\n"
                                         "wait 1\nshow Image2\n"  // first tick: A.png
                                         "wait 2\nshow Image2\n"  // not more than 2 s yet
                                         "wait 1\nshow Image2\n"  // b.png
                                         "wait 3\nshow Image2\n"  // c.txt: the picture stays
                                         "wait 3\nshow Image2\n"  // wraps to A.png
                                         "show Version\n");
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    const QStringList shown = outcome.transcript.filter("show Image2");
    // Six show commands in the script must give six recorded lines.
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown[0], "show Image2 \"\"");
    EXPECT_EQ(shown[1], "show Image2 \"" + dir + "A.png\"");
    EXPECT_EQ(shown[2], shown[1]);
    EXPECT_EQ(shown[3], "show Image2 \"" + dir + "b.png\"");
    EXPECT_EQ(shown[4], shown[3]);
    EXPECT_EQ(shown[5], shown[1]);
    EXPECT_TRUE(outcome.transcript.contains("show Version \"Versión 2022.1\""));
}

TEST(Startup, EmptyPictureFolderShowsNothingAndRaisesNoError)
{
    test::TestFolder folder;
    QDir().mkpath(folder.file("/Imagenes"));
    // With no pictures, waiting past several ticks still shows an empty path and raises no error.
    const auto outcome = test::runScript(folder, "wait 5\nshow Image2\n");
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    EXPECT_TRUE(outcome.transcript.contains("show Image2 \"\""));
}

TEST(Startup, HelpOpensTheManualFromTheMenuAndF1)
{
    test::TestFolder folder;
    const auto outcome = test::runScript(folder, "click Ayu\nkey MLista F1\n");
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    // The menu item and F1 in MLista each open the same file, so exactly two openings are
    // recorded.
    EXPECT_EQ(outcome.transcript.filter("open-external \"" + folder.file("/Manual Cartavarra.html") + "\"").size(), 2);
}
