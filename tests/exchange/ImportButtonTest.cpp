// The editor's "Importar" button (FImportar): both questions, the three
// database kinds with the editor's boxes following them, and the flat-file
// branch with its checks (the replay of the bars comes with the editor's
// session object).
#include "ImportTestSupport.h"

#include "barlist/Form3.h"
#include "forms/WindowHost.h"

#include <QDir>
#include <QFile>

using namespace cv;
using namespace cv::test;

namespace {

// Answered Yes, this question leads to the three database kinds chosen at KindPrompt; answered No,
// it leads to the flat-file branch.
const QString FirstQuestion = "Desea Importar un archivo de Korvel Ulmec";
const QString KindPrompt = "Para Importar un solo Archivo Digite 1, Para Importar Multiples Archivos Digite 2, Para Importar una "
                           "Base de Datos Digite 3";

// The receiver starts with one client, 900 "Ferretería Uno", with site 2 "Torre Norte". Each
// import's new names can then be told apart from it in the editor's boxes.
class ImportButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillSender(sender);
        receiver.addClient("900", "Ferretería Uno", 2);
        receiver.addSite("900", "2", "Torre Norte");
        // The editor is opened through the receiver's session host. The cast yields null if the
        // host hands back anything other than a Form3, and the assert stops the test there.
        editor = qobject_cast<Form3*>(receiver.session.host->open("Form3"));
        ASSERT_NE(editor, nullptr);
    }
    // Every test queues its dialog answers before clicking. Ending with no failures and nothing
    // pending means each expected dialog appeared in that order and no unexpected one was shown.
    void TearDown() override
    {
        EXPECT_EQ(dialogs().failures(), QStringList());
        EXPECT_EQ(dialogs().pending(), 0);
    }
    ScriptedDialogs& dialogs() { return receiver.dialogs; }
    void expect(Answer answer, const QString& text) { dialogs().answerMessage(answer, text); }
    // Writes the sender's list to an exchange file in the sender's folder and returns its path,
    // ready to hand to answerFile.
    QString exported(const ListKey& key, const QString& name)
    {
        const QString path = sender.folder.file("/" + name);
        sender.exportList(key, path);
        return path;
    }
    // Picks client and site by their displayed names, then types the list name and leaves the box,
    // which is how the editor sees the list as entered.
    void chooseList(const QString& list = "Plano 3")
    {
        editor->userPick("FCliente", "Ferretería Uno");
        editor->userPick("FObra", "Torre Norte");
        editor->userSetText("FLista", list);
        editor->userLeave("FLista");
    }
    QStringList items(const char* box) { return editor->control(box).items(); }

    Installation sender;
    Installation receiver;
    SenderLists lists;
    Form3* editor = nullptr;
};

} // namespace

// Every box is filled first with "Losa 9", so the test can show the import clears them. The client
// box then gains the imported client in sorted order, and the three bars of Losa 1 land in ListaD.
TEST_F(ImportButtonTest, OneFileEmptiesTheBoxesAndAddsTheNewNames)
{
    chooseList("Losa 9");
    expect(Answer::Yes, FirstQuestion);
    dialogs().answerInput("1");
    dialogs().answerFile(exported(lists.losa, "envio"));
    expect(Answer::Ok, "El cliente es: Constructora Sol La Obra es: Torre Norte La Cartavarra se llama: Losa 1");
    editor->userClick("FImportar");

    // The transcript records the kind prompt's title and its default "1" next to the typed answer.
    EXPECT_TRUE(dialogs().transcript().contains("input \"" + KindPrompt + "\" \"Importar Archivos Planos y Bases de Datos\" \"1\" -> \"1\""));
    EXPECT_TRUE(dialogs().transcript().contains("file open \"Importar Cartavarra\" -> \"" + sender.folder.file("/envio") + "\""));
    for (const char* box : {"FCliente", "FObra", "FLista", "FFRente", "FCCliente", "FCObra"})
        EXPECT_EQ(editor->control(box).text(), "") << box;
    EXPECT_EQ(items("FCliente"), QStringList({"Constructora Sol", QString::fromUtf8("Ferretería Uno")}));
    EXPECT_TRUE(items("FLista").contains("Losa 1"));
    EXPECT_EQ(receiver.count("Select count(*) From ListaD Where Lista='Losa 1'"), 3);
}

// Kind 2 takes a folder and kind 3 the sender's whole database. After each, the client box lists
// every client known, which makes three once the database has brought Constructora Sol.
TEST_F(ImportButtonTest, AFolderOrADatabaseRebuildsTheClientBox)
{
    QDir(sender.folder.path()).mkpath("recibidos");
    exported(lists.muro, "recibidos/muro");
    expect(Answer::Yes, FirstQuestion);
    dialogs().answerInput("2");
    dialogs().answerFile(sender.folder.file("/recibidos"));
    expect(Answer::Ok, "El cliente es: Obras Ñandú La Obra es: Casa Ñ La Cartavarra se llama: Muro");
    editor->userClick("FImportar");
    EXPECT_TRUE(dialogs().transcript().contains("file folder \"Por Favor Indique la Carpeta de los Archivos\" -> \"" +
                                                sender.folder.file("/recibidos") + "\""));
    EXPECT_EQ(items("FCliente"), QStringList({QString::fromUtf8("Ferretería Uno"), QString::fromUtf8("Obras Ñandú")}));

    expect(Answer::Yes, FirstQuestion);
    dialogs().answerInput("3");
    dialogs().answerFile(sender.folder.file("/Ulmec.mdb"));
    expect(Answer::Ok, "Se ha importado la Base de Datos");
    editor->userClick("FImportar");
    EXPECT_EQ(items("FCliente"),
              QStringList({"Constructora Sol", QString::fromUtf8("Ferretería Uno"), QString::fromUtf8("Obras Ñandú")}));
    // Three headers: Muro from the folder, then Losa 1 and Vigas from the database.
    EXPECT_EQ(receiver.count("Select count(*) From Lista"), 3);
}

// Covers a cancelled input (the empty optional), an unknown kind "4" and an empty string. Each
// time the client box is rebuilt from the database, replacing the placeholder "Nadie" with the
// receiver's one client.
TEST_F(ImportButtonTest, AnyOtherAnswerImportsNothingAndRebuildsTheClientBox)
{
    editor->control("FCliente").setItems({"Nadie"});
    const QStringList before = receiver.everything();
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>("4"), std::optional<QString>("")}) {
        expect(Answer::Yes, FirstQuestion);
        dialogs().answerInput(answer);
        editor->userClick("FImportar");
        EXPECT_EQ(items("FCliente"), QStringList{QString::fromUtf8("Ferretería Uno")});
        editor->control("FCliente").setItems({"Nadie"});
    }
    // A cancelled file or folder choice imports nothing either.
    for (const char* kind : {"1", "2", "3"}) {
        expect(Answer::Yes, FirstQuestion);
        dialogs().answerInput(QString(kind));
        // No message is queued for these rounds, so TearDown reports a failure if a cancelled
        // choice shows one.
        dialogs().answerFile(std::nullopt);
        editor->userClick("FImportar");
    }
    // Compares every table with the snapshot taken before all six rounds.
    EXPECT_EQ(receiver.everything(), before);
}

// The No branch checks client, site and list in that order and stops at the first one missing.
// Each round therefore fills one more box before clicking again.
TEST_F(ImportButtonTest, TheFlatFileBranchChecksTheSelectionAndTheGrades)
{
    expect(Answer::No, FirstQuestion);
    expect(Answer::Ok, "Para poder grabar es necesario que el Cliente este selecionado");
    editor->userClick("FImportar");

    editor->userPick("FCliente", "Ferretería Uno");
    expect(Answer::No, FirstQuestion);
    expect(Answer::Ok, "Para poder grabar es necesario que la Obra este selecionada");
    editor->userClick("FImportar");

    editor->userPick("FObra", "Torre Norte");
    expect(Answer::No, FirstQuestion);
    expect(Answer::Ok, "Para poder grabar es necesario que la Cartavarra este digitada");
    editor->userClick("FImportar");

    chooseList();
    // The grade boxes are hidden; the mark language sets them.
    editor->control("VK60N3").setChecked(false);
    editor->control("A37N3").setChecked(false);
    // With both grades unchecked, the branch refuses with an error icon and writes no header.
    expect(Answer::No, FirstQuestion);
    expect(Answer::Ok, "Para poder Importar la lista es indispensable seleccionar la calidad del acero");
    editor->userClick("FImportar");
    EXPECT_EQ(dialogs().messages().back().icon, Icon::Error);
    EXPECT_EQ(receiver.count("Select count(*) From Lista"), 0);
}

TEST_F(ImportButtonTest, TheFlatFileBranchWritesTheHeaderAndStubsAndSaysWhatItRead)
{
    chooseList();
    receiver.folder.write("/talvo.txt", "ITEMS\r\nVIGAS\r\n    2V-101\r\nELEMENTOS\r\nV-101\r\n   10    4  350    1\r\n"
                                        "    3    4  120    6\r\n   1O    4  350    1\r\n");
    expect(Answer::No, FirstQuestion);
    dialogs().answerFile(receiver.folder.file("/talvo.txt"));
    expect(Answer::Ok, QString::fromUtf8("Se leyeron 1 barras de 1 elementos del archivo talvo.txt; se omitieron 2 líneas\n"
                                         "Línea 7: barra de figura 6, que no se importa\n"
                                         "Línea 8: barra: la cantidad no es un número: \"1O\""));
    editor->userClick("FImportar");
    EXPECT_TRUE(dialogs().transcript().contains("file open \"Importar Archivo Plano TALVO\" -> \"" +
                                                receiver.folder.file("/talvo.txt") + "\""));
    // The header goes under the receiver's client 900 and site 2, with sector 'Unico' and the list
    // typed in the box.
    EXPECT_EQ(receiver.count("Select count(*) From Lista Where Cliente='900' And Obra='2' And Frente='Unico' And Lista='Plano 3'"), 1);
    // The expected CantidadE of 2 matches the leading 2 of "2V-101" in the ITEMS section, and the
    // bar takes V-101 as both Numero and Plano.
    EXPECT_EQ(receiver.count("Select CantidadE From ListaD Where Elemento='VIGAS' And Numero='V-101' And Plano='V-101' And "
                             "Marca='1' And Fila=1 And Tipo='FI'"),
              2);
}

// Eight binary bytes under a .txt name lack the ITEMS and ELEMENTOS sections and are refused with
// a message. A cancelled file choice afterwards shows nothing, and neither round writes a header.
TEST_F(ImportButtonTest, TheFlatFileBranchRefusesWhatIsNoFlatFile)
{
    chooseList();
    receiver.folder.write("/foto.txt", QByteArray("\x89PNG\r\n\x1a\n", 8));
    expect(Answer::No, FirstQuestion);
    dialogs().answerFile(receiver.folder.file("/foto.txt"));
    expect(Answer::Ok, "El archivo foto.txt no tiene las secciones ITEMS y ELEMENTOS de un archivo plano");
    editor->userClick("FImportar");

    expect(Answer::No, FirstQuestion);
    dialogs().answerFile(std::nullopt);
    editor->userClick("FImportar");
    EXPECT_EQ(receiver.count("Select count(*) From Lista"), 0);
}

// Drives the same click through the script runner against an empty receiver. Each answer line is
// queued before the click uses it, and the sql line prints each row indented and comma-separated.
TEST(ImportScript, TheButtonThroughRunScript)
{
    Installation sender;
    fillSender(sender);
    sender.exportList(ListKey{"C1", "5", "Unico", "Losa 1"}, sender.folder.file("/envio"));
    Installation receiver;
    const ScriptOutcome outcome = runScript(receiver.folder, QStringLiteral(R"(
open Form3
answer Sí
input "1"
file "%1"
answer Aceptar
click FImportar
show FCliente
sql "select Cliente, Obra, Lista from Lista"
)").arg(sender.folder.file("/envio")));
    // Result 0 means the whole script ran; otherwise the runner's errors are printed.
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    EXPECT_TRUE(outcome.transcript.contains(
        "message none OK \"El cliente es: Constructora Sol La Obra es: Torre Norte La Cartavarra se llama: Losa 1\" -> Aceptar"))
        << outcome.transcript.join('\n').toStdString();
    EXPECT_TRUE(outcome.transcript.contains("    C1,5,Losa 1"));
}
