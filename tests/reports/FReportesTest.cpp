/*
 * Tests the report form FReportes against the ReportTest fixture's database and scripted dialogs.
 * Each test opens a form for one client, site and list, then drives it through picks, cell edits,
 * clicks and queued answers. It then checks the form's controls, the chosen elements, the
 * selection formula, and the previews and messages the dialogs recorded.
 */
#include "ReportTestSupport.h"

#include "grid/Sheet.h"
#include "reports/FReportes.h"
#include "reports/ReportViewer.h"
#include "shell/AppFolder.h"

#include <QFile>

using namespace cv;
using namespace cv::test;

namespace {
// This is the exact input prompt for problem flags; tests look for it in the dialogs' transcript.
const QString ProblemPrompt =
    "Para problemas de Codigo digite 1, de Fabricacion digite 2, de Transporte 3 o dejelo en blanco para todos";
}

class FReportesTest : public ReportTest {
protected:
    // Builds a fresh form, loads it and opens it for the fixture's client and site with the given
    // list. The form is held in the fixture, so the returned reference stays valid for the whole
    // test.
    FReportes& open(const QString& list = "Losa 1")
    {
        form = std::make_unique<FReportes>(session.context);
        form->load();
        form->openFrom({"Constructora <Sol> & Hijos", "C1", "Torre Norte", "5", list});
        return *form;
    }
    // Returns the html of the last preview, or an empty string when nothing was previewed, so
    // contains checks read false instead of failing on an empty list.
    QString previewed() const { return dialogs.previews().empty() ? QString() : dialogs.previews().back().html; }
    std::unique_ptr<FReportes> form;
};

TEST_F(FReportesTest, OpensWithTheEditorsChoiceAndFillsSectorsListsAndElements)
{
    FReportes& f = open();
    EXPECT_EQ(f.caption(), "Informes");
    EXPECT_TRUE(f.modal());
    EXPECT_EQ(f.control("FCEmpresa").text(), "C1");
    EXPECT_EQ(f.control("FCObra").text(), "5");
    EXPECT_EQ(f.control("FObra").text(), "Torre Norte");
    EXPECT_EQ(f.control("FFRente").text(), "Unico");
    EXPECT_EQ(f.control("FLista").items(), (QStringList{"Losa 1", "Losa 2", "Todos"}));
    EXPECT_TRUE(dialogs.messages().empty()); // the list has rows marked "01"

    f.userPick("FLista", "Losa 1");
    EXPECT_EQ(f.cellText("Elementos", 1, 1), "Todos");
    EXPECT_EQ(f.cellText("Elementos", 2, 1), "COLUMNA");
    EXPECT_EQ(f.cellText("Elementos", 4, 1), "VIGA");
    EXPECT_EQ(f.cellText("Elementos", 4, 2), "2");
}

TEST_F(FReportesTest, OnlyTheMarkIsTheUsersAndAClickChoosesOrUnchooses)
{
    FReportes& f = open();
    f.userPick("FLista", "Losa 1");
    Sheet& grid = *f.gridSheet("Elementos");
    // userEdit takes the column first. The element and number columns refuse edits, and only the
    // mark column accepts one.
    EXPECT_FALSE(grid.userEdit(FReportes::ElementColumn, 3, "LOSA"));
    EXPECT_FALSE(grid.userEdit(FReportes::NumberColumn, 3, "9"));
    EXPECT_TRUE(grid.userEdit(FReportes::MarkColumn, 2, "1")); // COLUMNA, typed

    f.userCellClick("Elementos", 3, FReportes::MarkColumn); // VIGA 1
    f.userCellClick("Elementos", 4, FReportes::ElementColumn); // a click on a name chooses nothing
    // COLUMNA chosen by typing plus VIGA 1 chosen by the click make two, in grid order.
    ASSERT_EQ(f.selection().elements.size(), 2u);
    EXPECT_EQ(f.selection().elements[1].elemento, "VIGA");
    EXPECT_EQ(f.selection().elements[1].numero, "1");
    // A second click on the same mark unchooses VIGA 1 and empties its mark cell.
    f.userCellClick("Elementos", 3, FReportes::MarkColumn);
    EXPECT_EQ(f.selection().elements.size(), 1u);
    EXPECT_EQ(f.cellText("Elementos", 3, FReportes::MarkColumn), "");
}

TEST_F(FReportesTest, ReminderWhenTheListHasNoPlainFileMark)
{
    db.exec("Update ListaD Set Marca='4300L' Where Lista='Losa 2'");
    // The reminder must be answered exactly once; a pending() of 0 shows the queued answer was
    // used.
    dialogs.answerMessage(Answer::Ok, "No Olvide que antes de descargar el archivo .pdf, debe haber Generado el archivo Plano");
    open("Losa 2");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.messages().at(0).icon, Icon::Information);
}

TEST_F(FReportesTest, PrintPreviewsTheMarkedElementsAndAScriptedSessionWritesThePdf)
{
    FReportes& f = open();
    f.userPick("FLista", "Losa 1");
    f.userCellEdit("Elementos", 3, FReportes::MarkColumn, "1"); // VIGA 1
    f.userCellEdit("Elementos", 4, FReportes::MarkColumn, "1"); // VIGA 2
    f.userClick("BImprimir");
    // The formula is compared character for character, spacing included. The chosen elements are
    // or-ed inside one parenthesised group after the client, site, list and sector terms.
    EXPECT_EQ(f.lastFormula(), "{Lista.Cliente}='C1' And {Lista.Obra}='5' And {Lista.Lista}='Losa 1' And "
                               "{Lista.Frente}='Unico'And (({ListaD.Elemento}='VIGA' And {ListaD.Numero}= '1') or  "
                               "({ListaD.Elemento}='VIGA' And {ListaD.Numero}= '2'))");
    ASSERT_EQ(dialogs.previews().size(), 1u);
    const PrintDocument& shown = dialogs.previews().front();
    EXPECT_EQ(shown.title, "Listado De Verificación");
    EXPECT_TRUE(previewed().contains("Elemento VIGA 2"));
    EXPECT_FALSE(previewed().contains("COLUMNA"));
    const QString pdf = folder.file("/Informes/Verificacion.pdf");
    EXPECT_EQ(shown.pdfPath, pdf);
    // Without a preview folder the preview only shows the document. The busy pointer count is back
    // to 0 afterwards.
    EXPECT_FALSE(QFile::exists(pdf)); // the preview writes nothing by itself
    EXPECT_EQ(dialogs.busyDepth(), 0);

    // A scripted session stands in for the printer with a PDF.
    dialogs.setPreviewFolder(folder.file("/Informes"));
    f.userClick("BImprimir");
    EXPECT_GT(QFile(pdf).size(), 0);
    EXPECT_EQ(dialogs.transcript().last(), "preview \"Listado De Verificación\" -> \"" + pdf + "\"");

    // The "Todos" row marked prints every element.
    f.userCellEdit("Elementos", 1, FReportes::MarkColumn, "1");
    EXPECT_TRUE(f.selection().elements.empty());
}

TEST_F(FReportesTest, ProblemFiguresAskWhichFlagsOrSayThereAreNone)
{
    FReportes& f = open();
    f.userClick("FigurasP");
    EXPECT_FALSE(f.control("FVerificacion").checked());

    // The answer is queued before the click. "2" asks for fabrication problems, which only VIGA 1
    // has.
    dialogs.answerInput(QString("2"));
    f.userClick("BImprimir");
    EXPECT_EQ(dialogs.transcript().filter("input").size(), 1);
    EXPECT_TRUE(dialogs.transcript().filter("input").first().contains(ProblemPrompt));
    EXPECT_TRUE(previewed().contains("Elemento VIGA 1"));
    EXPECT_FALSE(previewed().contains("Elemento VIGA 2"));

    // An answer that is none of the three prints every flagged row, never the unflagged ones.
    dialogs.answerInput(QString("9"));
    f.userClick("BImprimir");
    EXPECT_TRUE(previewed().contains("Elemento VIGA 2"));
    EXPECT_FALSE(previewed().contains("COLUMNA"));

    db.exec("Update ListaD Set Codigo=0, Fabricacion=0, Transporte=0");
    dialogs.answerMessage(Answer::Ok, "No se Encuentran Figuras con Problemas");
    // With no flagged rows the form shows a message instead of a preview, so the preview count
    // stays at 2.
    f.userClick("BImprimir");
    EXPECT_EQ(dialogs.previews().size(), 2u);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(FReportesTest, ErrorsShowTheirDescriptionAndRestoreThePointer)
{
    FReportes& f = open();
    QFile::remove(folder.file("/Verificacion.Rpt"));
    dialogs.answerMessage(Answer::Ok, "No se encuentra el archivo de informe " + folder.file("/Verificacion.Rpt"));
    f.userClick("BImprimir");
    // The message for a missing report file carries no icon.
    EXPECT_EQ(dialogs.messages().back().icon, Icon::None);

    f.control("FCEmpresa").setText("");
    dialogs.answerMessage(Answer::Ok, "Elija el cliente y la obra del informe");
    // An empty client code stops the print before any preview. Every queued message is used and
    // the pointer is restored.
    f.userClick("BImprimir");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.busyDepth(), 0);
    EXPECT_TRUE(dialogs.previews().empty());
}

TEST_F(FReportesTest, ChoosingAnotherClientEmptiesListsAndElements)
{
    insertRow("Empresas", {{"Codigo", "C2"}, {"Nombre", "Otra"}});
    insertRow("Obras", {{"Empresa", "C2"}, {"Codigo", "1"}, {"Nombre", "Casa"}});
    FReportes& f = open();
    f.userPick("FLista", "Losa 1");
    f.userPick("FEmpresa", "Otra");
    EXPECT_EQ(f.control("FCEmpresa").text(), "C2");
    EXPECT_EQ(f.control("FObra").items(), QStringList{"Casa"});
    EXPECT_TRUE(f.control("FLista").items().isEmpty());
    // Picking another client reloads its sites and clears the list choice, leaving the element
    // grid with one row.
    EXPECT_EQ(f.gridSheet("Elementos")->rowCount(), 1);
}

TEST(ReportFiles, InitLaysOutEveryReportFile)
{
    TestFolder empty(false);
    createAppFolder(empty.path());
    // createAppFolder must create each of these report files in an empty folder.
    for (const char* name : {"Verificacion.Rpt", "VerificacionF.Rpt", "ResumenDiametro.Rpt", "Distribucion.Rpt", "FigurasP.Rpt"})
        EXPECT_TRUE(QFile::exists(empty.file(QString("/") + name))) << name;
}
