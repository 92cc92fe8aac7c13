// Saving, loading, copying and deleting client shapes, and the shape numbers.
#include "FigurasTestSupport.h"

using namespace cv;
using Store = test::FigurasFixture;

namespace {
// This name holds single quotes, a statement separator and a comment marker. The tests use it to
// show that names are stored and matched exactly as typed and that ListaD is never changed.
const QString Hostile = QStringLiteral("O'Brien'; delete from ListaD; --");
}

// CodF shows the chosen client's next shape number: 1 when none are stored, otherwise one above
// that client's highest Codigo.
TEST_F(Store, ANewClientStartsAtShapeOneAndNumbersFollowTheHighestStored)
{
    openForClient();
    EXPECT_EQ(text("Cod"), "900");
    EXPECT_EQ(text("CodF"), "1");
    // Stored in this order the last number written is 3, the highest 10.
    for (const char* number : {"2", "10", "3"})
        db().exec("Insert Into FigurasP (Empresa, Codigo, Fila, Nombre, Medida, Tipo) Values ('900', ?, 1, 'F', '10', 'cm')",
                  {QString(number)});
    // Client 901's shape 50 must not change client 900's next number, but for Obras Luna it gives
    // 51.
    db().exec("Insert Into FigurasP (Empresa, Codigo, Fila, Nombre, Medida, Tipo) Values ('901', '50', 1, 'G', '10', 'cm')");
    figuras->userPick("FCliente", "Obras Luna");
    EXPECT_EQ(text("CodF"), "51");
    figuras->userPick("FCliente", "Constructora Sol");
    EXPECT_EQ(text("CodF"), "11");
    // Nuevo keeps the next number 11 and reloads the names, and client 900's three rows named F
    // appear once.
    figuras->userClick("Nuevo");
    EXPECT_EQ(text("CodF"), "11");
    EXPECT_EQ(figuras->control("FiguraNombre").items(), QStringList{"F"});
}

// Saving writes one FigurasP row per grid row (two legs and a bend make 3) under the typed name,
// and ListaD still has its single row.
TEST_F(Store, SaveLoadRoundTripKeepsAHostileNameAsTyped)
{
    db().exec("Insert Into ListaD (Cliente, Obra, Frente, Lista, Elemento, Tipo, Fila) Values ('900', '1', 'Unico', 'L', 'V', 'FI', 1)");
    openForClient();
    press("LineaAbajo", {"30"});
    press("LineaDerecha", {"150"});
    // The name box is empty, so Grabar asks for the name, and this answer fills it.
    answer(Hostile);
    expect(Answer::Ok, "La Figura se ha Creado");
    figuras->userClick("Grabar");
    EXPECT_EQ(storedRows(), 3);
    EXPECT_EQ(db().scalar("Select Count(*) From ListaD").toInt(), 1);
    EXPECT_EQ(db().scalar("Select Nombre From FigurasP Where Fila=3").toString(), Hostile);
    EXPECT_TRUE(session.dialogs.transcript().contains("input \"Nombre de la Figura\" \"Nombre\" \"\" -> " + quoted(Hostile)));

    // The message follows the last row written: a new last leg is "created".
    press("LineaArriba", {"30"});
    expect(Answer::Ok, "La Figura se ha Creado");
    figuras->userClick("Grabar");
    EXPECT_EQ(storedRows("Codigo='1'"), 5);
    // A second save with nothing new gives the update message and still five rows, so saving does
    // not append duplicates.
    expect(Answer::Ok, "La Figura se ha actualizado");
    figuras->userClick("Grabar");
    EXPECT_EQ(storedRows("Codigo='1'"), 5);

    // Nuevo empties the grid and offers number 2. Picking the stored name loads number 1 again
    // with its rows and the total 210.
    figuras->userClick("Nuevo");
    EXPECT_EQ(text("CodF"), "2");
    EXPECT_EQ(value(1), "");
    figuras->userPick("FiguraNombre", Hostile);
    EXPECT_EQ(text("CodF"), "1");
    EXPECT_EQ(value(3) + unit(3) + code(3), "150cmH");
    EXPECT_EQ(value(5) + unit(5) + code(5), "30cmVA");
    EXPECT_EQ(text("LTotal"), "Longitud Total 210");
}

// Without a client, Grabar only warns. Once a client is chosen, cancelling the name box leaves
// nothing stored.
TEST_F(Store, SavingAsksForAClientAndAName)
{
    openFiguras();
    expect(Answer::Ok, "Por favor seleccione el Cliente");
    figuras->userClick("Grabar");
    figuras->userPick("FCliente", "Constructora Sol");
    press("LineaDerecha", {"100"});
    session.dialogs.answerInput(std::nullopt);
    figuras->userClick("Grabar");
    EXPECT_EQ(storedRows(), 0);
}

// There are 28 rows (14 legs and 14 bends), but saving stops at 26, which is thirteen legs with
// their bends. Max(Fila) 26 shows rows 1 to 26 were kept.
TEST_F(Store, OnlyTheFirstThirteenLegsAreStored)
{
    openForClient();
    figuras->userSetText("FiguraNombre", "Larga");
    for (int row = 1; row <= 28; ++row)
        figuras->grid().setRow(row, row % 2 ? "10" : "90", row % 2 ? "cm" : "Grados", row % 2 ? "H" : "");
    expect(Answer::Ok, "La Figura se ha Creado");
    figuras->userClick("Grabar");
    EXPECT_EQ(storedRows(), 26);
    EXPECT_EQ(db().scalar("Select Max(Fila) From FigurasP").toInt(), 26);
}

// The first save stores 3 rows. After EliminarCota the second save leaves only 1, so rows that no
// longer exist are removed as well, and reloading shows row 3 empty.
TEST_F(Store, ARemovedLegStaysRemovedAfterSaving)
{
    openForClient();
    figuras->userSetText("FiguraNombre", "Ele");
    press("LineaAbajo", {"30"});
    press("LineaDerecha", {"150"});
    expect(Answer::Ok, "La Figura se ha Creado");
    figuras->userClick("Grabar");
    figuras->userClick("EliminarCota");
    expect(Answer::Ok, "La Figura se ha actualizado");
    figuras->userClick("Grabar");
    EXPECT_EQ(storedRows(), 1);
    figuras->userPick("FiguraNombre", "Ele");
    EXPECT_EQ(value(3), "");
}

// Two shape numbers with one name load as one list, each stored row becoming the next grid row,
// and CodF ends at 2.
TEST_F(Store, TwoShapesOfOneNameLoadAsOneListOfRows)
{
    db().exec("Insert Into FigurasP (Empresa, Codigo, Fila, Nombre, Medida, Tipo, Direccion) Values ('900', '1', 1, 'Doble', '40', 'cm', 'V')");
    db().exec("Insert Into FigurasP (Empresa, Codigo, Fila, Nombre, Medida, Tipo, Direccion) Values ('900', '2', 1, 'Doble', '70', 'cm', 'H')");
    openForClient();
    figuras->userPick("FiguraNombre", "Doble");
    EXPECT_EQ(value(1) + "," + value(2), "40,70");
    EXPECT_EQ(text("CodF"), "2");
}

// Copying stores the current shape's rows under the next number with the new name. Deleting
// removes only the picked name's rows, and only after a Yes.
TEST_F(Store, DeleteAndCopyWorkOnTheCurrentShape)
{
    openForClient();
    figuras->userSetText("FiguraNombre", Hostile);
    press("LineaDerecha", {"100"});
    press("LineaAbajo", {"20"});
    expect(Answer::Ok, "La Figura se ha Creado");
    figuras->userClick("Grabar");

    expect(Answer::Yes, "Esta seguro de copiar esta Figura");
    answer(Hostile + " (2)");
    figuras->userClick("CopiarFigura");
    // The copy's input box offers the name followed by " - 1" as its default, and the typed answer
    // replaces it.
    EXPECT_TRUE(session.dialogs.transcript().contains(
        "input \"Indique el nombre de la Figura\" \"Copiar Figura\" " + quoted(Hostile + " - 1") + " -> " + quoted(Hostile + " (2)")));
    EXPECT_EQ(storedRows("Codigo='2'"), 3);
    // The name is passed as a bound value, so the match is exact even with its quotes.
    EXPECT_EQ(db().scalar("Select Count(*) From FigurasP Where Codigo='2' And Nombre=?", {Hostile + " (2)"}).toInt(), 3);
    EXPECT_EQ(text("CodF"), "3");

    figuras->userPick("FiguraNombre", Hostile);
    expect(Answer::No, "Esta seguro de eliminar la Figura " + Hostile);
    figuras->userClick("Borrar");
    // A No to the delete question leaves all six rows.
    EXPECT_EQ(storedRows(), 6);
    expect(Answer::Yes, "Esta seguro de eliminar la Figura " + Hostile);
    expect(Answer::Ok, "Se borro la figura");
    figuras->userClick("Borrar");
    // Yes removes only Codigo 1. The copy's rows, the next number 3 and the copy's name remain.
    EXPECT_EQ(storedRows("Codigo='1'"), 0);
    EXPECT_EQ(storedRows("Codigo='2'"), 3);
    EXPECT_EQ(text("CodF"), "3");
    EXPECT_EQ(figuras->control("FiguraNombre").items(), QStringList{Hostile + " (2)"});
}
