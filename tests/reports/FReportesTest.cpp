#include "ReportTestSupport.h"

#include "grid/Sheet.h"
#include "reports/FReportes.h"
#include "reports/ReportViewer.h"
#include "shell/AppFolder.h"

#include <QFile>

using namespace cv;
using namespace cv::test;

namespace {
const QString ProblemPrompt =
    "Para problemas de Codigo digite 1, de Fabricacion digite 2, de Transporte 3 o dejelo en blanco para todos";
}

class FReportesTest : public ReportTest {
protected:
    FReportes& open(const QString& list = "Losa 1")
    {
        form = std::make_unique<FReportes>(session.context);
        form->load();
        form->openFrom({"Constructora <Sol> & Hijos", "C1", "Torre Norte", "5", list});
        return *form;
    }
    QString opened() const { return dialogs.opened().isEmpty() ? QString() : dialogs.opened().last(); }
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

TEST_F(FReportesTest, ReminderWhenTheListHasNoPlainFileMark)
{
    db.exec("Update ListaD Set Marca='4300L' Where Lista='Losa 2'");
    dialogs.answerMessage(Answer::Ok, "No Olvide que antes de descargar el archivo .pdf, debe haber Generado el archivo Plano");
    open("Losa 2");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.messages().at(0).icon, Icon::Information);
}

TEST_F(FReportesTest, PrintWritesThePdfOfTheMarkedElementsAndOpensIt)
{
    FReportes& f = open();
    f.userPick("FLista", "Losa 1");
    f.userCellEdit("Elementos", 3, FReportes::MarkColumn, "1"); // VIGA 1
    f.userCellEdit("Elementos", 4, FReportes::MarkColumn, "1"); // VIGA 2
    f.userClick("BImprimir");
    EXPECT_EQ(f.lastFormula(), "{Lista.Cliente}='C1' And {Lista.Obra}='5' And {Lista.Lista}='Losa 1' And "
                               "{Lista.Frente}='Unico'And (({ListaD.Elemento}='VIGA' And {ListaD.Numero}= '1') or  "
                               "({ListaD.Elemento}='VIGA' And {ListaD.Numero}= '2'))");
    const QString pdf = folder.file("/Informes/Verificacion.pdf");
    EXPECT_EQ(opened(), pdf);
    EXPECT_GT(QFile(pdf).size(), 0);
    EXPECT_EQ(dialogs.busyDepth(), 0);

    // The "Todos" row marked prints every element.
    f.userCellEdit("Elementos", 1, FReportes::MarkColumn, "1");
    EXPECT_TRUE(f.selection().elements.empty());
}

TEST_F(FReportesTest, ProblemFiguresAskWhichFlagsOrSayThereAreNone)
{
    RenderedReport shown;
    setReportPresenter([&shown](const RenderedReport& r, AppContext&) { shown = r; });
    FReportes& f = open();
    f.userClick("FigurasP");
    EXPECT_FALSE(f.control("FVerificacion").checked());

    dialogs.answerInput(QString("2"));
    f.userClick("BImprimir");
    EXPECT_EQ(dialogs.transcript().filter("input").size(), 1);
    EXPECT_TRUE(dialogs.transcript().filter("input").first().contains(ProblemPrompt));
    EXPECT_TRUE(shown.html.contains("Elemento VIGA 1"));
    EXPECT_FALSE(shown.html.contains("Elemento VIGA 2"));

    // An answer that is none of the three prints every flagged row, never the unflagged ones.
    dialogs.answerInput(QString("9"));
    f.userClick("BImprimir");
    EXPECT_TRUE(shown.html.contains("Elemento VIGA 2"));
    EXPECT_FALSE(shown.html.contains("COLUMNA"));

    db.exec("Update ListaD Set Codigo=0, Fabricacion=0, Transporte=0");
    shown = {};
    dialogs.answerMessage(Answer::Ok, "No se Encuentran Figuras con Problemas");
    f.userClick("BImprimir");
    EXPECT_TRUE(shown.html.isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
    setReportPresenter({});
}

TEST_F(FReportesTest, ErrorsShowTheirDescriptionAndRestoreThePointer)
{
    FReportes& f = open();
    QFile::remove(folder.file("/Verificacion.Rpt"));
    dialogs.answerMessage(Answer::Ok, "No se encuentra el archivo de informe " + folder.file("/Verificacion.Rpt"));
    f.userClick("BImprimir");
    EXPECT_EQ(dialogs.messages().back().icon, Icon::None);

    f.control("FCEmpresa").setText("");
    dialogs.answerMessage(Answer::Ok, "Elija el cliente y la obra del informe");
    f.userClick("BImprimir");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.busyDepth(), 0);
    EXPECT_TRUE(dialogs.opened().isEmpty());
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
    EXPECT_EQ(f.gridSheet("Elementos")->rowCount(), 1);
}

TEST(ReportFiles, InitLaysOutEveryReportFile)
{
    TestFolder empty(false);
    createAppFolder(empty.path());
    for (const char* name : {"Verificacion.Rpt", "VerificacionF.Rpt", "ResumenDiametro.Rpt", "Distribucion.Rpt", "FigurasP.Rpt"})
        EXPECT_TRUE(QFile::exists(empty.file(QString("/") + name))) << name;
}
