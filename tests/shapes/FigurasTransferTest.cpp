// "Seleccionar": the drawn legs into the bar list editor's active row.
#include "FigurasTestSupport.h"

#include "barlist/Form3.h"

using namespace cv;

namespace {
// The shape editor is opened from a Form3 bar list editor. The editor has a client, an obra, a
// list and an element, and row 1 holds diameter 4 and shape name X and is the current row, the one
// Seleccionar writes into.
class Transfer : public test::FigurasFixture {
protected:
    void SetUp() override
    {
        FigurasFixture::SetUp();
        // The obra row lets the editor pick Torre Norte for client 900.
        db().exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        editor = qobject_cast<Form3*>(session.host->open("Form3"));
        editor->userPick("FCliente", "Constructora Sol");
        editor->userPick("FObra", "Torre Norte");
        editor->userSetText("FLista", "L1");
        editor->userSetText("FElemento", "Viga");
        editor->userCellEdit("Lista", 1, BarGrid::Diameter, "4");
        editor->userCellEdit("Lista", 1, BarGrid::ShapeName, "X");
        editor->setCurrentRow(1);
    }
    QString bar(int column) { return editor->cellText("Lista", 1, column); }
    void openFromEditor()
    {
        // Row 1's shape code must read 999 before Command8 is pressed.
        ASSERT_EQ(bar(BarGrid::ShapeCode), "999");
        editor->userClick("Command8");
        // Command8 opens the window itself, so it is found rather than opened. Setting figuras
        // lets the fixture's helpers work on it.
        figuras = qobject_cast<Figuras*>(session.host->find("Figuras"));
        ASSERT_NE(figuras, nullptr);
    }
    void drawU()
    {
        press("LineaAbajo", {"30"});
        press("LineaDerecha", {"150"});
        press("LineaArriba", {"30"});
    }
    Form3* editor = nullptr;
};
} // namespace

TEST_F(Transfer, OpenedFromTheMenuTransferIsDisabled)
{
    openFiguras();
    // Opened without the editor, the shape editor keeps Seleccionar disabled.
    EXPECT_FALSE(figuras->control("Seleccionar").enabled());
}

TEST_F(Transfer, TheUShapeBecomesTheRowsDimensionsAndCutLength)
{
    openFromEditor();
    EXPECT_TRUE(figuras->control("Seleccionar").enabled());
    EXPECT_EQ(text("Cod"), "900");
    EXPECT_EQ(text("FCliente"), "Constructora Sol");
    EXPECT_EQ(text("CodF"), "1");
    drawU();
    const QString grade = bar(BarGrid::Grade);
    // The mark is diameter 4, then "G" unless the grade is W60, then 210 and "X". For example,
    // grade W60 gives "4210X" and any other grade gives "4G210X".
    const QString composed = QString("4") + (grade == "W60" ? "" : "G") + "210X";
    expect(Answer::Ok, "La marca se cambiara por la nueva medida");
    figuras->userClick("Seleccionar");

    // Each grid row becomes one dimension lettered A to E: legs are type L and bends type G, in
    // both the editor's dimension list and the bar row's columns.
    const char* expected[][3] = {{"A", "L", "30"}, {"B", "G", "90"}, {"C", "L", "150"}, {"D", "G", "90"}, {"E", "L", "30"}};
    ASSERT_EQ(editor->dims().lineCount(), 5);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(editor->dims().letter(n), expected[n - 1][0]);
        EXPECT_EQ(editor->dims().type(n), expected[n - 1][1]);
        EXPECT_EQ(editor->dims().value(n), expected[n - 1][2]);
        EXPECT_EQ(bar(BarGrid::letterColumn(n)), expected[n - 1][0]);
        EXPECT_EQ(bar(BarGrid::typeColumn(n)), expected[n - 1][1]);
        EXPECT_EQ(bar(BarGrid::valueColumn(n)), expected[n - 1][2]);
    }
    EXPECT_EQ(bar(BarGrid::Length), "210");
    EXPECT_EQ(bar(BarGrid::CompanyMark), composed);
    EXPECT_EQ(bar(BarGrid::Mark), composed);

    // A shorter shape afterwards leaves none of the longer one's dimensions.
    figuras->userClick("EliminarCota");
    expect(Answer::Ok, "La marca se cambiara por la nueva medida");
    figuras->userClick("Seleccionar");
    EXPECT_EQ(editor->dims().lineCount(), 3);
    EXPECT_EQ(bar(BarGrid::Length), "180");
    EXPECT_EQ(bar(BarGrid::valueColumn(4)) + bar(BarGrid::valueColumn(5)), "");
}

TEST_F(Transfer, AnEmptyShapeNumberRefusesEvenWithAFilledGrid)
{
    openFromEditor();
    drawU();
    // Even with a filled grid, an empty shape number makes Seleccionar refuse, and nothing reaches
    // the bar row.
    figuras->control("CodF").setText("");
    expect(Answer::Ok, "Debe grabar la figura para poder Selecionarla.");
    figuras->userClick("Seleccionar");
    EXPECT_EQ(bar(BarGrid::Length), "");
    EXPECT_EQ(editor->dims().lineCount(), 0);
}

TEST_F(Transfer, OnlyADrawnShapeRowWithRoomForTheDimensionsTakesThem)
{
    openFromEditor();
    // More dimensions than a bar row holds.
    for (int row = 1; row <= 17; ++row)
        figuras->grid().setRow(row, row % 2 ? "10" : "90", row % 2 ? "cm" : "Grados", row % 2 ? "H" : "");
    expect(Answer::Ok, "La figura tiene mas de 15 medidas y no cabe en la fila");
    figuras->userClick("Seleccionar");
    EXPECT_EQ(bar(BarGrid::CodeFlag), "");
    EXPECT_EQ(bar(BarGrid::Length), "");

    // The editor's row has become one of a catalogue shape meanwhile.
    figuras->grid().reset();
    drawU();
    // Setting the row's shape code to 101 in the editor's grid makes Seleccionar refuse with a
    // different message.
    editor->bars().setText(BarGrid::ShapeCode, 1, "101");
    expect(Answer::Ok, "Por favor digite barra espacial para poder sacar el graficador");
    figuras->userClick("Seleccionar");
    EXPECT_EQ(bar(BarGrid::Length), "");
    EXPECT_EQ(editor->dims().lineCount(), 0);
}
