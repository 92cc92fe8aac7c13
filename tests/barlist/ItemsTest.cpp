/*
 * Drives the Form3 editor's stock and mesh modes through a test session that simulates user input
 * and answers dialogs from a script. Before each test, the fixture seeds the main database with
 * one company, one project and two stock items. It then opens Form3 and picks the customer,
 * project and list. Tests edit grid cells, check the captions and totals the form derives, save,
 * and query the ListaD rows that result. Each expected message must be registered with expect
 * before the action that raises it, because TearDown fails the test if the session recorded any
 * dialog failures.
 */
#include "barlist/Form3.h"
#include "data/Database.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {
class ItemsFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        db().exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        // The first test's sale rules match these rows: 9000001 sells from 50 kilos in steps of 25
        // at weight 1, while 9000002 has Null for both and takes any quantity.
        db().exec("Insert Into Items (Tipo,Codigo,Nombre,Unidad,PesoUnitario,Calidad,Longitud,Ancho,Mostrar) Values "
                  "('PS','9000001','ALAMBRE PRUEBA','KG',1,'A37',50,25,-1), "
                  "('PS','9000002','SEPARADOR PRUEBA','UND',0.5,'',Null,Null,-1)");
        // qobject_cast gives null if the opened window is not a Form3, and every later call
        // dereferences editor.
        editor = qobject_cast<Form3*>(session.host->open("Form3"));
        editor->userPick("FCliente", "Constructora Sol");
        editor->userPick("FObra", "Torre Norte");
        editor->userSetText("FLista", "L1");
    }
    void TearDown() override { EXPECT_TRUE(session.dialogs.failures().isEmpty()) << session.dialogs.failures().join('\n').toStdString(); }
    const Database& db() { return session.context.mainDb; }
    // Queues the answer for a message with exactly this text, so it has to come before the edit or
    // click that shows it.
    void expect(Answer a, const QString& text) { session.dialogs.answerMessage(a, text); }
    QString stock(int row, int column) { return editor->cellText("AStock", row, column); }
    QString mesh(int row, int column) { return editor->cellText("Mallas", row, column); }

    test::TestFolder folder;
    test::TestSession session{folder};
    Form3* editor = nullptr;
};
} // namespace

TEST_F(ItemsFlow, StockModeAndItsSaleRules)
{
    editor->userClick("Command3");
    EXPECT_TRUE(editor->control("AStock").visible());
    EXPECT_FALSE(editor->control("Lista").visible());
    EXPECT_EQ(editor->control("FElemento").text(), "Productos Stock");
    EXPECT_EQ(editor->control("FNumero").text(), "PS001");
    EXPECT_EQ(editor->control("Command3").text(), "Figurado");
    EXPECT_EQ(editor->stock().sheet().rowCount(), 21);

    editor->userCellEdit("AStock", 1, 1, "9000001");
    EXPECT_EQ(stock(1, 2), "ALAMBRE PRUEBA");
    EXPECT_EQ(stock(1, 3), "KG");
    expect(Answer::Ok, "La Cantidad minima es de 50 kilos");
    // 40 is below the 50-kilo minimum, so the form rejects it and clears the cell.
    editor->userCellEdit("AStock", 1, 4, "40");
    EXPECT_EQ(stock(1, 4), "");
    expect(Answer::Ok, "Este producto solo se vende en multiplos de 25 kilos, con minimo de 50 kilos");
    // 60 meets the minimum but is not a multiple of 25, so it is also cleared; 75 is 3 × 25 and is
    // kept.
    editor->userCellEdit("AStock", 1, 4, "60");
    EXPECT_EQ(stock(1, 4), "");
    editor->userCellEdit("AStock", 1, 4, "75");
    // The weight column and FPesoE show 75, which is 75 × unit weight 1.
    EXPECT_EQ(stock(1, 6), "75");
    EXPECT_EQ(editor->control("FPesoE").text(), "75");

    // Without a multiple any quantity goes; a repeated code joins the first row.
    editor->userCellEdit("AStock", 2, 2, "SEPARADOR PRUEBA");
    EXPECT_EQ(stock(2, 1), "9000002");
    editor->userCellEdit("AStock", 2, 4, "7");
    // Entering a code already on row 2 triggers the merge message, and the quantity typed here is
    // added there: 7 + 5 = 12.
    editor->userCellEdit("AStock", 3, 1, "9000002");
    expect(Answer::Ok, "Esta Producto de Stock ya existe en la fila numero 2 sera sumada a la Cantidad");
    editor->userCellEdit("AStock", 3, 4, "5");
    EXPECT_EQ(stock(2, 4), "12");
    EXPECT_EQ(stock(3, 1), "");

    editor->userClick("Grabar");
    // Both rows are saved under the list number PS001 shown in FNumero.
    EXPECT_EQ(db().scalar("Select count(*) From ListaD Where Tipo='PS' And Numero='PS001'").toInt(), 2);
    EXPECT_EQ(db().scalar("Select Cantidad From ListaD Where Tipo='PS' And Marca='9000002'").toInt(), 12);

    // Back to bars, then the stored rows load again.
    expect(Answer::No, "Si no graba el articulo de stock que esta digitando la digitacion se perdera. Desea Grabar los cambios");
    editor->userClick("Command3");
    EXPECT_TRUE(editor->control("Lista").visible());
    EXPECT_EQ(editor->control("Command3").text(), "Productos de Stock");
    editor->userClick("Command3");
    EXPECT_EQ(stock(2, 1), "9000002");
    EXPECT_EQ(stock(2, 4), "12");
}

TEST_F(ItemsFlow, MeshModeAndCutMeshSizes)
{
    editor->userClick("Command5");
    EXPECT_TRUE(editor->control("Mallas").visible());
    EXPECT_EQ(editor->control("Command5").text(), "Figurado");
    // Uses whatever visible MA item the database already holds, since the fixture seeds none.
    const QString code = db().scalar("Select Codigo From Items Where Tipo='MA' And Mostrar=-1").toString();
    editor->userCellEdit("Mallas", 1, 1, code);
    EXPECT_TRUE(mesh(1, 2).startsWith(code + "    "));
    // A standard mesh fills its length (6) from the chosen code without input.
    EXPECT_EQ(mesh(1, 3), "6");
    editor->userCellEdit("Mallas", 1, 7, "2");
    EXPECT_FALSE(mesh(1, 9).isEmpty());
    EXPECT_NE(editor->control("FPesoE").text(), "");

    // Stock mode from mesh mode gives the mesh button its caption back.
    expect(Answer::No, "Si no graba la malla que esta digitando la digitacion se perdera. Desea Grabar los cambios");
    editor->userClick("Command3");
    EXPECT_EQ(editor->control("Command5").text(), "Mallas Estandar");
    EXPECT_TRUE(editor->control("AStock").visible());

    // A cut mesh takes typed sizes, kept within a sheet.
    editor->userClick("Command3");
    editor->userSetText("FElemento", "Malla Cortada");
    editor->userPick("FElemento", "Malla Cortada");
    EXPECT_TRUE(editor->control("Mallas").visible());
    editor->userCellEdit("Mallas", 1, 1, code);
    // A cut mesh leaves the length blank for the user to type.
    EXPECT_EQ(mesh(1, 3), "");
    expect(Answer::Ok, "El Ancho de la malla no puede ser mayor a 2.35 metros");
    editor->userCellEdit("Mallas", 1, 4, "3");
    EXPECT_EQ(mesh(1, 4), "2.35");
    expect(Answer::Ok, "La longitud de la malla no puede ser mayor a 6 metros");
    editor->userCellEdit("Mallas", 1, 3, "7");
    EXPECT_EQ(mesh(1, 3), "6");
}

TEST_F(ItemsFlow, TheRowMenuOfTheStockGridDeletesItsSelectedRows)
{
    editor->userClick("Command3");
    editor->userCellEdit("AStock", 1, 2, "SEPARADOR PRUEBA");
    editor->userCellEdit("AStock", 1, 4, "7");
    editor->userCellEdit("AStock", 2, 1, "9000001");
    editor->userCellEdit("AStock", 2, 4, "75");
    // 7 × 0.5 + 75 × 1 = 78.5 shows as 79, and after row 2 is deleted, 3.5 shows as 4, so the
    // weight is displayed rounded.
    ASSERT_EQ(editor->control("FPesoE").text(), "79");

    // A right click on the header of a row outside the selection names that row alone.
    Sheet& sheet = editor->stock().sheet();
    sheet.setSelection(Block{1, 1, 1, 1});
    // The selection covers row 1 only, so the popup record spans row 2 alone.
    sheet.userRowHeaderRightClick(2);
    const PopupRecord popup = session.context.popup;
    EXPECT_EQ(popup.window, "Form3");
    EXPECT_EQ(popup.grid, "AStock");
    EXPECT_EQ(popup.firstRow, 2);
    EXPECT_EQ(popup.lastRow, 2);
    editor->deleteGridRows(popup.grid, popup.firstRow, popup.lastRow);
    EXPECT_EQ(stock(1, 1), "9000002");
    EXPECT_EQ(stock(2, 1), "");
    EXPECT_EQ(editor->control("FPesoE").text(), "4");

    sheet.setSelection(Block{1, 1, 3, 2});
    // The popup record names the grid whose header was clicked, even though the selection was set
    // on the stock grid.
    editor->mesh().sheet().userRowHeaderRightClick(1);
    EXPECT_EQ(session.context.popup.grid, "Mallas");
}

TEST_F(ItemsFlow, AStockNameCutToTwentyCharactersKeepsItsLastLetterWhole)
{
    // "É" written as E plus a combining accent at the twentieth letter.
    const QString name = QStringLiteral("SEPARADOR PLASTICO E\u0301 GRANDE");
    db().exec("Insert Into Items (Tipo,Codigo,Nombre,Unidad,PesoUnitario,Calidad,Mostrar) Values "
              "('PS','9000003',?,'UND',0.5,'',-1)",
              {name});
    editor->userClick("Command3");
    editor->userCellEdit("AStock", 1, 1, "9000003");
    editor->userCellEdit("AStock", 1, 4, "3");
    editor->userClick("Grabar");
    // The first 20 UTF-16 units end at the bare E, and the kept name has 21 because the cut keeps
    // the combining accent with its letter.
    EXPECT_EQ(db().scalar("Select MarcaL From ListaD Where Tipo='PS'").toString(), QStringLiteral("SEPARADOR PLASTICO E\u0301"));
}
