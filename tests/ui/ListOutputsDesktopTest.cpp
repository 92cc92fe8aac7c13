// The editor's "BVBS" and "Excel" buttons clicked as a person clicks them:
// the saved list goes to the file chosen in the save box.
#include "DesktopSession.h"

#include "barlist/BarGrid.h"
#include "barlist/Form3.h"

#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace cv;
using cv::test::DesktopSession;

TEST(ListOutputsDesktop, TheEditorsButtonsWriteTheSavedListForTheMachineAndTheSpreadsheet)
{
    DesktopSession desk;
    desk.addClientAndSite();
    auto* editor = qobject_cast<Form3*>(desk.open("Form3"));
    ASSERT_NE(editor, nullptr);
    auto* bars = desk.widget<QTableView>("Form3", "Lista");
    desk.chooseEditorHeader(*editor);
    desk.typeCell(bars, 1, BarGrid::Mark, "4300L");
    desk.typeCell(bars, 1, BarGrid::Pieces, "3");
    desk.click(desk.widget<QPushButton>("Form3", "Grabar"));
    desk.settle();
    ASSERT_EQ(desk.rows("Select Count(*) From ListaD Where Tipo='FI'"), QStringList({"1"}));

    const QString abs = desk.folder.file("/Losa 1.abs");
    desk.dialogs.answerFile(abs);
    desk.dialogs.answerMessage(Answer::Ok, "Se escribieron 1 registros en " + abs);
    desk.click(desk.widget<QPushButton>("Form3", "ExportarBvbs"));
    desk.settle();
    QFile machine(abs);
    ASSERT_TRUE(machine.open(QIODevice::ReadOnly));
    EXPECT_TRUE(machine.readAll().startsWith("BF2D@HjTorre Norte@"));

    const QString xlsx = desk.folder.file("/Losa 1.xlsx");
    desk.dialogs.answerFile(xlsx);
    desk.dialogs.answerMessage(Answer::Ok, "Se escribieron 1 filas en " + xlsx);
    desk.click(desk.widget<QPushButton>("Form3", "ExportarExcel"));
    desk.settle();
    QFile sheet(xlsx);
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sheet.read(2) == "PK"); // a zip, as every .xlsx is

    // A cancelled save box writes nothing and says nothing.
    QFile::remove(abs);
    desk.dialogs.answerFile(std::nullopt);
    desk.click(desk.widget<QPushButton>("Form3", "ExportarBvbs"));
    desk.settle();
    EXPECT_FALSE(QFile::exists(abs));
    EXPECT_EQ(desk.dialogs.pending(), 0);
    desk.expectNoStrayBoxes();
}
