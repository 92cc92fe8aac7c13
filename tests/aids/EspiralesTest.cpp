#include "aids/Espirales.h"
#include "barlist/Form3.h"
#include "data/Database.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {
// The bar list editor with a list and element chosen, and the spiral
// calculator opened from its "Espirales" button.
class SpiralFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.context.mainDb.exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        session.context.mainDb.exec(
            "Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        editor = qobject_cast<Form3*>(session.host->open("Form3"));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->control("Command16").enabled());
        editor->userClick("Command16");
        spiral = qobject_cast<Espirales*>(session.host->find("Espirales"));
        ASSERT_NE(spiral, nullptr);
    }
    void TearDown() override
    {
        EXPECT_TRUE(session.dialogs.failures().isEmpty()) << session.dialogs.failures().join('\n').toStdString();
        EXPECT_EQ(session.dialogs.pending(), 0);
    }
    void chooseList()
    {
        editor->userPick("FCliente", "Constructora Sol");
        editor->userPick("FObra", "Torre Norte");
        editor->userSetText("FLista", "L1");
        editor->userSetText("FElemento", "Pilote");
    }
    // The worked example: D 60, one section of 1200 at 10, lap 40, one pile.
    void typeExample()
    {
        spiral->userSetText("Text1", "60");
        spiral->userSetText("Text2", "10");
        spiral->userSetText("Text5", "1200");
        spiral->userSetText("Text8", "40");
        spiral->userSetText("Text9", "1");
    }
    QString cell(int row, int column) { return editor->cellText("Lista", row, column); }
    QString shown(const char* name) { return spiral->control(name).text(); }

    test::TestFolder folder;
    test::TestSession session{folder};
    Form3* editor = nullptr;
    Espirales* spiral = nullptr;
};
} // namespace

TEST_F(SpiralFlow, TheWindowShowsEveryValueAsItIsTyped)
{
    EXPECT_EQ(spiral->caption(), "Espirales");
    EXPECT_EQ(shown("Combo1"), "3");
    EXPECT_TRUE(spiral->control("Combo1").items().contains("3"));
    EXPECT_FALSE(spiral->control("Combo1").items().join(',').contains("mm"));
    EXPECT_EQ(shown("Frame1"), "Calculo de Espirales");
    EXPECT_EQ(shown("EspiralesEnteras"), "Espirales de 11.99 cm");
    EXPECT_EQ(shown("Enviar"), "&Enviar");
    EXPECT_EQ(Espirales::Geometry.width, 7485);
    EXPECT_EQ(Espirales::Geometry.height, 6750);

    typeExample();
    const struct {
        const char* label;
        const char* text;
    } expected[] = {{"Uno", "188.49"}, {"Dos", "120"},   {"Tres", "1"},      {"Cuatro", "1"},
                    {"Cinco", "22618.92"}, {"Seis", "18.85"}, {"Siete", "713.96"}, {"Ocho", "19.44"},
                    {"Nueve", "19.44"}, {"Label2", "19"}, {"Label3", "5.33"}};
    for (const auto& e : expected)
        EXPECT_EQ(shown(e.label), e.text) << e.label;

    // A second section, a pitch of "0" for the third: it is cleared and counts as 1.
    spiral->userSetText("Text3", "20");
    spiral->userSetText("Text6", "400");
    spiral->userSetText("Text4", "0");
    EXPECT_EQ(shown("Text4"), "");
    EXPECT_EQ(shown("Tres"), "20");
    EXPECT_EQ(shown("Cinco"), "26388.73"); // 188.49096 x 140
    // The third length given without its pitch: the sections no longer fit any case.
    spiral->userSetText("Text7", "0");
    EXPECT_EQ(shown("Text7"), "");
    spiral->userSetText("Text7", "600");
    EXPECT_EQ(shown("Cuatro"), "600");
    EXPECT_EQ(shown("Cinco"), "139483.31"); // 188.49096 x 740

    spiral->userClick("Limpiar");
    for (const QString& input : Espirales::inputs())
        EXPECT_EQ(shown(input.toLatin1().constData()), "") << input.toStdString();
    EXPECT_EQ(shown("Cinco"), "0");
    EXPECT_EQ(shown("Label2"), "0");
    spiral->userClick("Cerrar");
    EXPECT_EQ(session.host->find("Espirales"), nullptr);
}

TEST_F(SpiralFlow, EnviarWritesTheWholeBarsAndTheRemainderAsSpiralRows)
{
    chooseList();
    const int rowsBefore = editor->bars().rowCount();
    ASSERT_EQ(cell(1, BarGrid::Mark), "1"); // the emptied grid's starting mark
    typeExample();
    spiral->userClick("Enviar");

    const struct {
        int row;
        const char* mark;
        const char* length;
        const char* pieces;
    } rows[] = {{1, "31199ES", "1199", "19"}, {2, "3533ES", "533", "1"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mark);
        EXPECT_EQ(cell(r.row, BarGrid::Mark), r.mark);
        EXPECT_EQ(cell(r.row, BarGrid::CompanyMark), r.mark);
        EXPECT_EQ(cell(r.row, BarGrid::Diameter), "3");
        EXPECT_EQ(cell(r.row, BarGrid::Length), r.length);
        EXPECT_EQ(cell(r.row, BarGrid::Pieces), r.pieces);
        EXPECT_EQ(cell(r.row, BarGrid::ShapeCode), "805");
        EXPECT_EQ(cell(r.row, BarGrid::letterColumn(1)), "A");
        EXPECT_EQ(cell(r.row, BarGrid::valueColumn(1)), r.length);
        EXPECT_EQ(cell(r.row, BarGrid::letterColumn(2)), "B");
        EXPECT_EQ(cell(r.row, BarGrid::valueColumn(2)), "60");
        EXPECT_FALSE(cell(r.row, BarGrid::LineWeight).isEmpty()); // a finished row
    }
    EXPECT_EQ(editor->bars().rowCount(), rowsBefore + 2);
    EXPECT_EQ(cell(3, BarGrid::Mark), "");
    // The rows went in above the grid's weight sum, which still adds them:
    // 19 x 11.99 m + 5.33 m of bar No. 3 at 0.56 kg/m is 130.56 kg.
    EXPECT_EQ(editor->control("FPesoE").text(), "131");

    // A second pile type goes below them, into the first empty row.
    spiral->userClick("Limpiar");
    spiral->userSetText("Text1", "40");
    spiral->userSetText("Text2", "10");
    spiral->userSetText("Text5", "300"); // 125.66 x 30 = 3769.8 cm: 3 whole bars and 170 cm
    spiral->userSetText("Text8", "0");
    spiral->userClick("Enviar");
    EXPECT_EQ(cell(3, BarGrid::Mark), "31199ES");
    EXPECT_EQ(cell(3, BarGrid::Pieces), "3");
    EXPECT_EQ(cell(3, BarGrid::valueColumn(2)), "40");
    EXPECT_EQ(cell(4, BarGrid::Mark), "3170ES");
    EXPECT_EQ(cell(1, BarGrid::Pieces), "19");
    EXPECT_EQ(cell(5, BarGrid::Mark), "");
    EXPECT_EQ(editor->bars().rowCount(), rowsBefore + 4);
}

TEST_F(SpiralFlow, NothingIsWrittenWithoutSomethingToOrder)
{
    chooseList();
    const int rowsBefore = editor->bars().rowCount();
    // Only the second section: no spiral, no bars (never a bar of 0 cm or 0 pieces).
    spiral->userSetText("Text3", "10");
    spiral->userSetText("Text6", "1200");
    spiral->userSetText("Text8", "40");
    EXPECT_EQ(shown("Cinco"), "0");
    EXPECT_EQ(shown("Siete"), "0");
    spiral->userClick("Enviar");
    EXPECT_EQ(cell(1, BarGrid::Mark), "1");
    EXPECT_EQ(editor->bars().rowCount(), rowsBefore);
}

TEST_F(SpiralFlow, AnExactNumberOfBarsWritesNoRemainderRow)
{
    chooseList();
    const int rowsBefore = editor->bars().rowCount();
    // 31.83 turns x 376.98192 = 11999.34 cm, lap 0: a total of 9.9994, shown 10.00,
    // is ten whole bars and no remainder (not one of -1 cm).
    spiral->userSetText("Text1", "120");
    spiral->userSetText("Text2", "10");
    spiral->userSetText("Text5", "318.3");
    spiral->userSetText("Text8", "0");
    spiral->userSetText("Text9", "1");
    ASSERT_EQ(shown("Label2"), "10");
    ASSERT_EQ(shown("Label3"), "0");
    spiral->userClick("Enviar");
    EXPECT_EQ(cell(1, BarGrid::Mark), "31199ES");
    EXPECT_EQ(cell(1, BarGrid::Pieces), "10");
    EXPECT_EQ(cell(2, BarGrid::Mark), "");
    EXPECT_EQ(editor->bars().rowCount(), rowsBefore + 1);
}

TEST_F(SpiralFlow, AnEditorWithoutItsListRefusesTheRowsWithItsOwnMessage)
{
    const int rowsBefore = editor->bars().rowCount();
    typeExample();
    session.dialogs.answerMessage(Answer::Ok, "Falta Seleccionar la Obra");
    spiral->userClick("Enviar");
    EXPECT_EQ(cell(1, BarGrid::ShapeCode), "");
    EXPECT_EQ(cell(2, BarGrid::Mark), "");
    EXPECT_EQ(editor->bars().rowCount(), rowsBefore);
}

TEST(Espirales, EnviarWithoutTheEditorDoesNothing)
{
    test::TestFolder folder;
    test::TestSession session(folder);
    auto* spiral = qobject_cast<Espirales*>(session.host->open("Espirales"));
    ASSERT_NE(spiral, nullptr);
    spiral->userSetText("Text1", "60");
    spiral->userSetText("Text2", "10");
    spiral->userSetText("Text5", "1200");
    spiral->userClick("Enviar");
    EXPECT_TRUE(session.dialogs.transcript().isEmpty());
}

TEST(Espirales, AScriptDrivesTheCalculatorByControlName)
{
    test::TestFolder folder;
    const auto outcome = test::runScript(folder, R"(
open Espirales
pick Combo1 4
set Text1 60
set Text2 10
set Text5 1200
set Text8 40
set Text9 2
show Nueve
show Label2
show Label3
set Text2 0
show Text2
show Dos
)");
    ASSERT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    const QStringList expected = {
        "show Nueve \"38.89\"", "show Label2 \"38\"", "show Label3 \"10.66\"", "show Text2 \"\"", "show Dos \"1200\"",
    };
    for (const QString& line : expected)
        EXPECT_TRUE(outcome.transcript.contains(line)) << line.toStdString() << "\n---\n"
                                                       << outcome.transcript.join('\n').toStdString();
}

// The rows inserted at the top of the grid must not move the element weight:
// what the editor shows and stores is the sum of every row's weight.
TEST_F(SpiralFlow, EnviarKeepsTheElementWeightWhereverTheRowsGo)
{
    chooseList();
    auto& db = session.context.mainDb;
    struct Case {
        bool barAbove; // a bar already typed in row 1
        const char* element;
        const char* shown;
    };
    // Bar No. 4 (0.994 kg/m): 19 x 11.99 m + 5.33 m = 231.7 kg; with ten 8 m bars above, 311.3 kg.
    for (const Case& c : {Case{false, "Pilote A", "232"}, Case{true, "Pilote B", "311"}}) {
        SCOPED_TRACE(c.element);
        editor->userSetText("FElemento", c.element);
        if (c.barAbove) {
            editor->userCellEdit("Lista", 1, BarGrid::Mark, "4800L");
            editor->userCellEdit("Lista", 1, BarGrid::Pieces, "10");
        }
        spiral->userClick("Limpiar");
        spiral->userPick("Combo1", "4");
        typeExample();
        spiral->userClick("Enviar");
        EXPECT_EQ(editor->control("FPesoE").text(), c.shown);
        editor->userClick("Grabar");
        EXPECT_EQ(db.scalar("Select Distinct PesoE From ListaD Where Elemento=?", {c.element}).toString(), c.shown);
        EXPECT_EQ(db.scalar("Select Round(Sum(PesoT)) From ListaD Where Elemento=?", {c.element}).toInt(),
                  QString(c.shown).toInt());
        editor->LimpiarLista();
    }
}
