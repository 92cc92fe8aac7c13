/*
 * Tests for the bar-list editor Form3, driven through calls that act like a user on named
 * controls, over a fresh test folder. The Form3Test fixture stores one client and one site, opens
 * the editor through the session's host, and queues answers to the editor's messages and input
 * boxes before each step that raises them. TearDown fails a case when the scripted dialogs
 * recorded any failure. Two suites run without the fixture: one drives the editor from a text
 * script, and one calls RecalculaFactores straight on a database.
 */
#include "barlist/ElementStore.h"
#include "barlist/Form3.h"
#include "barlist/ListQueries.h"
#include "data/Database.h"
#include "shell/AppFolder.h"
#include "support/TestFolder.h"

#include "grid/Sheet.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {

class Form3Test : public ::testing::Test {
protected:
    // Client 900 starts with Consecutivo 2, and a new site of this client later takes code 3 (see
    // ANewSiteTakesTheNextCodeOfItsClient). A site with Centimetros 1 leaves Decimetros unchecked.
    void SetUp() override
    {
        db().exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        db().exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        editor = qobject_cast<Form3*>(session.host->open("Form3"));
        ASSERT_NE(editor, nullptr);
    }
    const Database& db() { return session.context.mainDb; }
    Dialogs& d() { return session.dialogs; }
    // This queues an answer for the editor message with exactly this text.
    void expect(Answer answer, const QString& text) { session.dialogs.answerMessage(answer, text); }
    // FNumero is set with setText rather than a user call, so no leave handler of that box runs.
    void chooseList(const QString& list, const QString& element = "Viga", const QString& number = "1")
    {
        editor->userPick("FCliente", "Constructora Sol");
        editor->userPick("FObra", "Torre Norte");
        editor->userSetText("FLista", list);
        editor->userLeave("FLista");
        editor->userSetText("FElemento", element);
        editor->userLeave("FElemento");
        editor->control("FNumero").setText(number);
    }
    // One straight bar typed by hand: diameter, length, shape name, pieces.
    void typeBar(int row, const QString& diameter, const QString& length, const QString& pieces)
    {
        editor->userCellEdit("Lista", row, BarGrid::Diameter, diameter);
        editor->userCellEdit("Lista", row, BarGrid::Length, length);
        editor->userCellEdit("Lista", row, BarGrid::ShapeName, "Barra recta");
        editor->userCellEdit("Lista", row, BarGrid::Pieces, pieces);
    }
    // Any failure the scripted dialogs recorded fails the case, even when every expectation
    // passed.
    void TearDown() override { EXPECT_TRUE(session.dialogs.failures().isEmpty()) << session.dialogs.failures().join('\n').toStdString(); }

    test::TestFolder folder;
    // The session is built from the folder, so the folder must be declared first and constructed
    // before it.
    test::TestSession session{folder};
    Form3* editor = nullptr;
};

} // namespace

TEST_F(Form3Test, LoadFillsTheHeaderListsAndAnEmptyGrid)
{
    EXPECT_TRUE(editor->control("FCliente").items().contains("Constructora Sol"));
    EXPECT_TRUE(editor->control("FElemento").items().contains("Productos Stock"));
    // A fresh grid has exactly as many rows as fit on screen.
    EXPECT_EQ(editor->bars().rowCount(), editor->visibleRows());
    EXPECT_EQ(editor->cellText("Lista", 1, 1), "1");
    // The work column's total formula covers rows 1 to 1000 of column K.
    EXPECT_EQ(editor->bars().sheet().formula(BarGrid::Work, 2).toLower(), "sum(k1:k1000)");
}

TEST_F(Form3Test, PickingASiteWithoutListsGivesTheSingleSector)
{
    editor->userPick("FCliente", "Constructora Sol");
    EXPECT_EQ(editor->control("FCCliente").text(), "900");
    EXPECT_EQ(session.context.caption, "Korvel Ulmec    Constructora Sol");
    editor->userPick("FObra", "Torre Norte");
    EXPECT_EQ(editor->control("FCObra").text(), "2");
    EXPECT_EQ(editor->control("FFRente").text(), "Unico");
    EXPECT_TRUE(editor->control("FMarca").checked());
}

TEST_F(Form3Test, HiddenSectorsWithDataAreReportedAndTheFirstIsChosen)
{
    // Two sectors hold lists, inserted as B then A, while the site has sector handling off. The
    // editor warns and then takes A, the first by name rather than by insertion order.
    db().exec("Insert Into Lista (Cliente, Obra, Frente, Lista) Values ('900','2','B','L1'), ('900','2','A','L2')");
    expect(Answer::Ok, "Esta Obra tiene varios Sectores con informacion, pero no esta activado el manejo de Sectores en las "
                       "caracteristicas de la obra");
    editor->userPick("FCliente", "Constructora Sol");
    editor->userPick("FObra", "Torre Norte");
    EXPECT_EQ(editor->control("FFRente").text(), "A");
}

// The Decimetros box follows the Centimetros column of the site picked last: 0 checks it and 1
// unchecks it.
TEST_F(Form3Test, MetresFollowTheSiteChosenLast)
{
    db().exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '3', 'Bodega', 1, 0)");
    editor->userPick("FCliente", "Constructora Sol");
    editor->userPick("FObra", "Bodega");
    EXPECT_TRUE(editor->control("Decimetros").checked());
    editor->userPick("FObra", "Torre Norte");
    EXPECT_FALSE(editor->control("Decimetros").checked());
}

TEST_F(Form3Test, KeyBoxesTrimAndTurnApostrophesIntoAcuteAccents)
{
    chooseList("  L'1 sur  ", "Viga 'B'");
    // Worked example: "  L'1 sur  " is trimmed, and its apostrophe becomes the acute accent
    // U+00B4, giving "L´1 sur".
    EXPECT_EQ(editor->control("FLista").text(), QString("L") + QChar(0xB4) + "1 sur");
    EXPECT_EQ(editor->control("FElemento").text(), QString("Viga ") + QChar(0xB4) + "B" + QChar(0xB4));
    // Typing limits: 20 for the list, 16 for the element, 15 for the plan.
    editor->userSetText("FLista", QString(25, 'x'));
    EXPECT_EQ(editor->control("FLista").text().size(), 20);
    editor->userSetText("FElemento", QString(25, 'x'));
    EXPECT_EQ(editor->control("FElemento").text().size(), 16);
    editor->userSetText("FPlano", QString(25, 'x'));
    EXPECT_EQ(editor->control("FPlano").text().size(), 15);
}

TEST_F(Form3Test, ElementQuantityRules)
{
    struct Case {
        QString typed;
        QString message;
        Answer answer;
        QString result;
    };
    // Each case runs the text through the quantity box. A decimal value like 3.7 rounds to 4,
    // after a message. Zero and text that is not a number become 1. A value of 12 needs
    // confirmation. Negative and plain values pass silently.
    const std::vector<Case> cases = {
        {"3.7", "Recuerde que en este campo va la cantidad de elementos sin DECIMALES", Answer::Ok, "4"},
        {"0", "Recuerde que en este campo va la cantidad de elementos que se van a digitar", Answer::Ok, "1"},
        {"abc", "Recuerde que en este campo va la cantidad de elementos que se van a digitar", Answer::Ok, "1"},
        {"12", "Está seguro de querer multiplicar por 12 Los Items en la Cartavarra", Answer::Ok, "12"},
        {"-2", "", Answer::Ok, "-2"},
        {"5", "", Answer::Ok, "5"},
    };
    for (const Case& c : cases) {
        if (!c.message.isEmpty())
            expect(c.answer, c.message);
        editor->userSetText("FCantidad", c.typed);
        editor->userLeave("FCantidad");
        EXPECT_EQ(editor->control("FCantidad").text(), c.result) << c.typed.toStdString();
        // Row 1's total formula becomes the accepted quantity times the F cell of the same row,
        // e.g. "4*F#".
        EXPECT_EQ(editor->bars().sheet().formula(BarGrid::Total, 1).toUpper(), (c.result + "*F#").toUpper());
    }
    // No queued answer is left over, so every expected message did appear.
    EXPECT_EQ(session.dialogs.pending(), 0);
}

TEST_F(Form3Test, ANewClientIsProposedACodeFromItsName)
{
    expect(Answer::Yes, "Este Cliente no existe desea Crearlo");
    editor->userSetText("FCliente", "Constructora Luna");
    editor->userKey("FCliente", "Enter");
    // The clients window is opened with the marker "Listas", the same marker the hand-back in the
    // next case carries.
    EXPECT_EQ(session.context.callerMarker, "Listas");
    EXPECT_EQ(session.host->find("Form3"), nullptr); // the editor closes
    FormModel* clients = session.host->find("Empresas");
    ASSERT_NE(clients, nullptr);
    EXPECT_EQ(clients->control("Nom").text(), "Constructora Luna");
    EXPECT_EQ(clients->control("Cod").text(), "Con17");
}

TEST_F(Form3Test, TheClientsWindowHandsTheClientBack)
{
    db().exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('777', 'Hierros Andinos', 1)");
    // The fields are the caller marker, client code, client name and two further values of the
    // hand-back. The client must already exist in Empresas.
    ClientHandBack back{"Listas", "777", "Hierros Andinos", "Planta", "2"};
    editor->takeClientHandBack(back);
    EXPECT_EQ(editor->control("FCliente").text(), "Hierros Andinos");
    EXPECT_EQ(editor->control("FCCliente").text(), "777");
    EXPECT_TRUE(editor->control("FCliente").items().contains("Hierros Andinos"));
}

// The client's Consecutivo is 2, so the new site takes code 3 and Consecutivo becomes 3. The site
// name keeps its apostrophe as typed, unlike the list and element boxes.
TEST_F(Form3Test, ANewSiteTakesTheNextCodeOfItsClient)
{
    editor->userPick("FCliente", "Constructora Sol");
    expect(Answer::Yes, "Esta Obra no existe desea Crearla");
    editor->userSetText("FObra", "Casa O'Neil");
    editor->userLeave("FObra");
    EXPECT_EQ(db().scalar("Select Codigo From Obras Where Nombre = ?", {"Casa O'Neil"}).toString(), "3");
    EXPECT_EQ(db().scalar("Select Consecutivo From Empresas Where Codigo='900'").toInt(), 3);
    EXPECT_EQ(editor->control("FCObra").text(), "3");
    EXPECT_TRUE(editor->control("FObra").items().contains("Casa O'Neil"));
    FormModel* clients = session.host->find("Empresas");
    ASSERT_NE(clients, nullptr);
    EXPECT_EQ(clients->control("FNombreO").text(), "Casa O'Neil");
    EXPECT_EQ(clients->control("FConsecutivo").text(), "3");
    session.host->close(clients);

    // When the creation is declined, the site box is emptied.
    expect(Answer::No, "Esta Obra no existe desea Crearla");
    editor->userSetText("FObra", "Otra");
    editor->userLeave("FObra");
    EXPECT_EQ(editor->control("FObra").text(), "");
}

// The header is checked in order: site, list name, element, then plan. Each missing piece blocks
// the cell edit with its own message, and the first refusal leaves the cell empty.
TEST_F(Form3Test, EditsNeedACompleteHeader)
{
    editor->userPick("FCliente", "Constructora Sol");
    expect(Answer::Ok, "Falta Seleccionar la Obra");
    editor->userCellEdit("Lista", 1, BarGrid::Diameter, "4");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Diameter), "");

    editor->userPick("FObra", "Torre Norte");
    expect(Answer::Ok, "Falta Digitar el Nombre de la Cartavarra");
    editor->userCellEdit("Lista", 1, BarGrid::Diameter, "4");
    editor->userSetText("FLista", "L1");
    expect(Answer::Ok, "Falta Seleccionar El Elemento");
    editor->userCellEdit("Lista", 1, BarGrid::Diameter, "4");
    editor->userSetText("FElemento", "Viga");
    // setText skips the user handling, so the plan is empty when the next edit checks the header.
    editor->control("FPlano").setText("");
    expect(Answer::Ok, "Falta digitar la identificación del Plano. \r\r\nDe no necesitarla digite '1'");
    editor->userCellEdit("Lista", 1, BarGrid::Diameter, "4");
    EXPECT_EQ(session.dialogs.pending(), 0);
}

// With the grade box for this group unchecked, no diameter can be typed. Checking A37N3 lets
// diameter 3 through, and the row takes grade A37.
TEST_F(Form3Test, GradeBoxesAreNeededForEveryGroup)
{
    chooseList("L1");
    editor->control("VK60N3").setChecked(false);
    expect(Answer::Ok, "Para poder digitar la lista es indispensable seleccionar la calidad del acero");
    editor->userCellEdit("Lista", 1, BarGrid::Diameter, "4");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Diameter), "");
    editor->control("A37N3").setChecked(true);
    editor->userCellEdit("Lista", 1, BarGrid::Diameter, "3");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Grade), "A37");
}

// Worked example: quantity 2 times 5 pieces gives a total of 10. Bar 4 of 300 weighs 2.982 a
// piece, so the line weighs 29.82 and the element weight shows 30 after rounding.
TEST_F(Form3Test, BarsTypedByHandWeighThemselves)
{
    chooseList("L1");
    editor->userCheck("FMarca", false);
    editor->userSetText("FCantidad", "2");
    typeBar(1, "4", "300", "5");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::ShapeCode), "000");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Grade), "W60");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Total), "10");
    EXPECT_DOUBLE_EQ(editor->cellText("Lista", 1, BarGrid::UnitWeight).toDouble(), 2.982);
    EXPECT_DOUBLE_EQ(editor->cellText("Lista", 1, BarGrid::LineWeight).toDouble(), 29.82);
    EXPECT_EQ(editor->control("FPesoE").text(), "30");

    // Row 3 cannot be started while row 2 is unfinished.
    editor->userCellEdit("Lista", 2, BarGrid::Diameter, "5");
    expect(Answer::Ok, "No se he terminado de llenar la linea anterior");
    editor->userCellEdit("Lista", 3, BarGrid::Diameter, "6");
    EXPECT_EQ(editor->cellText("Lista", 3, BarGrid::Diameter), "");

    // Wire gets its warning and grade.
    expect(Answer::Ok, "Este producto cumple con los requisitos de la norma NTC 5806, su uso y aplicación está regulada por "
                       "el Reglamento Colombiano de Construcción Sismo Resistente NSR-10.");
    // A diameter written in millimetres is wire. It raises the standard warning and takes grade
    // A485.
    editor->userCellEdit("Lista", 2, BarGrid::Diameter, "6mm");
    EXPECT_EQ(editor->cellText("Lista", 2, BarGrid::Grade), "A485");
}

TEST_F(Form3Test, FillingTheLastRowAddsOne)
{
    chooseList("L1");
    editor->userCheck("FMarca", false);
    const int rows = editor->bars().rowCount();
    // Filling every visible row makes the grid grow by exactly one empty row.
    for (int r = 1; r <= rows; ++r)
        typeBar(r, "3", "100", "1");
    EXPECT_EQ(editor->bars().rowCount(), rows + 1);
    EXPECT_EQ(editor->cellText("Lista", rows + 1, BarGrid::Diameter), "");
}

TEST_F(Form3Test, DeletingABlockOfRowsRecomputesTheWeight)
{
    chooseList("L1");
    editor->userCheck("FMarca", false);
    const QStringList lengths = {"100", "200", "300", "400", "500"};
    for (int r = 1; r <= 5; ++r)
        typeBar(r, "4", lengths[r - 1], "1");
    // Rows 2 to 4 are removed, both ends included, so row 2 then holds the bar that was row 5.
    editor->deleteSelectedRows(2, 4);
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Length), "100");
    EXPECT_EQ(editor->cellText("Lista", 2, BarGrid::Length), "500");
    EXPECT_EQ(editor->cellText("Lista", 3, BarGrid::Length), "");
    EXPECT_EQ(editor->control("FPesoE").text(), "6"); // 0.994 * (1 + 5)
    // Rows typed by hand have no mark: the first row without one is row 2.
    EXPECT_EQ(editor->currentRow(), 2);
}

TEST_F(Form3Test, SavedElementsLoadBackAndDeletingTheOnlyOneRemovesTheHeader)
{
    chooseList("L1");
    editor->userCheck("FMarca", false);
    typeBar(1, "4", "300", "2");
    typeBar(2, "5", "250", "4");
    editor->userClick("Grabar");
    EXPECT_EQ(db().scalar("Select count(*) From ListaD Where Lista='L1' And Tipo='FI'").toInt(), 2);
    EXPECT_EQ(db().scalar("Select count(*) From Lista Where Lista='L1'").toInt(), 1);
    // A row typed by hand is stored with its row number as its mark, as row 2 shows here.
    EXPECT_EQ(db().scalar("Select Marca From ListaD Where Fila=2").toString(), "2");
    // Saving twice leaves the same rows.
    editor->userClick("Grabar");
    // A second save replaces the element's rows instead of adding to them.
    EXPECT_EQ(db().scalar("Select count(*) From ListaD").toInt(), 2);

    editor->userPick("FLista", "L1");
    EXPECT_EQ(editor->control("ElementosD").items(), QStringList({"Viga  1"}));
    editor->userPick("ElementosD", "Viga  1");
    EXPECT_EQ(editor->cellText("Lista", 2, BarGrid::Length), "250");
    EXPECT_EQ(editor->control("FPesoE").text(), "21"); // 3*0.994*2 + 2.5*1.552*4 = 21.48

    // Deleting the list's only element also deletes its header row in Lista.
    expect(Answer::Yes, "Desea Eliminar el Elemento Viga Numero 1 Plano 1");
    editor->userClick("Borrar");
    EXPECT_EQ(db().scalar("Select count(*) From ListaD").toInt(), 0);
    EXPECT_EQ(db().scalar("Select count(*) From Lista").toInt(), 0);
}

// The list and element names carry quotes and SQL text. They must be stored as typed, with
// apostrophes turned into acute accents. The unrelated 'keep' row must survive both the save and
// the delete.
TEST_F(Form3Test, HostileNamesAreStoredAsTyped)
{
    const QString list = "';delete from ListaD";
    db().exec("Insert Into ListaD (Tipo,Cliente,Obra,Frente,Lista) Values ('FI','other','1','Unico','keep')");
    chooseList(list, "x' or '1'='1");
    editor->userCheck("FMarca", false);
    typeBar(1, "4", "300", "1");
    editor->userClick("Grabar");
    const QString stored = Form3::acuteForApostrophes(list);
    EXPECT_EQ(db().scalar("Select count(*) From ListaD Where Lista=?", {stored}).toInt(), 1);
    EXPECT_EQ(db().scalar("Select count(*) From ListaD Where Lista='keep'").toInt(), 1);
    expect(Answer::Yes, "Esta seguro de Eliminar esta Lista " + stored);
    // With the element box empty, the delete asks about the whole list, and removing it leaves
    // only the 'keep' row.
    editor->control("FElemento").setText("");
    editor->userClick("Borrar");
    EXPECT_EQ(db().scalar("Select count(*) From ListaD").toInt(), 1);
}

TEST_F(Form3Test, SequenceWritesOneRowPerLength)
{
    chooseList("L1");
    // The answers are consumed in order: diameter 4, shape R, first length 300, last length 400,
    // step 50, and 2 pieces, followed by two blank answers.
    session.dialogs.answerInput(QString("4"));
    session.dialogs.answerInput(QString("R"));
    session.dialogs.answerInput(QString("300"));
    session.dialogs.answerInput(QString("400"));
    session.dialogs.answerInput(QString("50"));
    session.dialogs.answerInput(QString("2"));
    session.dialogs.answerInput(QString(""));
    session.dialogs.answerInput(QString(""));
    editor->userClick("Command14");
    // Lengths 300, 350 and 400 give one row each, so both ends of the range are written and row 4
    // stays empty.
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Mark), "4300R");
    EXPECT_EQ(editor->cellText("Lista", 2, BarGrid::Mark), "4350R");
    EXPECT_EQ(editor->cellText("Lista", 3, BarGrid::Mark), "4400R");
    EXPECT_EQ(editor->cellText("Lista", 4, BarGrid::Mark), "");
    EXPECT_EQ(editor->cellText("Lista", 3, BarGrid::Pieces), "2");
}

TEST_F(Form3Test, SequenceWithAnIntervalThatRoundsToNothingStops)
{
    chooseList("L1");
    // A step of 0.4 rounds to no interval, so after the message nothing is written and row 1's
    // mark cell keeps its starting text "1".
    for (const char* answer : {"4", "R", "300", "400", "0.4", "2", "", ""})
        session.dialogs.answerInput(QString::fromLatin1(answer));
    expect(Answer::Ok, "El valor del intervalo debe ser un número mayor que cero");
    editor->userClick("Command14");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Mark), "1");
}

// With an empty plan there is no element to save, so closing asks no question.
TEST_F(Form3Test, ClosingWithAnEmptyPlanAsksNothing)
{
    chooseList("L1");
    editor->control("FPlano").setText("");
    editor->userClick("Terminar");
    EXPECT_EQ(session.host->find("Form3"), nullptr);
}

TEST_F(Form3Test, ClosingWithAnElementAsksToSaveAndCancelKeepsTheEditor)
{
    chooseList("L1");
    // Cancel keeps the editor open; No then closes it without saving.
    expect(Answer::Cancel, "Desea Guardar los Cambios efectuados en Viga  1");
    editor->userClick("Terminar");
    EXPECT_NE(session.host->find("Form3"), nullptr);
    expect(Answer::No, "Desea Guardar los Cambios efectuados en Viga  1");
    editor->userClick("Terminar");
    EXPECT_EQ(session.host->find("Form3"), nullptr);
}

// When the grid loses focus, the active row is painted 240,240,240; with focus it is white. A
// transport flag of 3 on the row makes it 128,255,255 instead.
TEST_F(Form3Test, GridFocusShowsTheRowInButtonFaceUnlessFlagged)
{
    chooseList("L1");
    editor->userCheck("FMarca", false);
    typeBar(1, "4", "300", "1");
    editor->bars().sheet().setActiveCell(1, 1);
    editor->barGridFocus(false);
    EXPECT_EQ(editor->bars().sheet().backColor(1, 1), QColor(240, 240, 240));
    editor->barGridFocus(true);
    EXPECT_EQ(editor->bars().sheet().backColor(1, 1), QColor(Qt::white));
    editor->bars().setText(BarGrid::TransportFlag, 1, "3");
    editor->barGridFocus(false);
    EXPECT_EQ(editor->bars().sheet().backColor(1, 1), QColor(128, 255, 255));
}

// The whole flow from a script: header, grid cells, row pop-up deletion.
TEST(Form3Script, ScriptsDriveTheEditorAndItsGrid)
{
    // The database is filled in an inner block, so that connection is gone before the script opens
    // the same file.
    test::TestFolder folder;
    {
        Database db;
        db.open(folder.file("/Ulmec.mdb"));
        db.exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        db.exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
    }
    // Worked example: bar 4 of 300 times 2 gives 5.964 and bar 5 of 100 gives 1.552, so the
    // element weight shows 8. Deleting row 1 from its row menu moves the second bar up and leaves
    // 1.552, which shows 2. The save then stores that one row.
    const auto outcome = test::runScript(folder, R"(
click Ingresar
pick FCliente "Constructora Sol"
pick FObra "Torre Norte"
set FLista "L1"
leave FLista
set FElemento "Viga"
leave FElemento
check FMarca 0
cell Lista 1 3 "4"
cell Lista 1 4 "300"
cell Lista 1 5 "Barra recta"
cell Lista 1 6 "2"
cell Lista 2 3 "5"
cell Lista 2 4 "100"
cell Lista 2 5 "Barra recta"
cell Lista 2 6 "1"
show FPesoE
rowmenu Lista 1 1
click Mbf
show Lista 1 4
show FPesoE
click Grabar
sql "select Fila, Diametro, Longitud, Cantidad from ListaD"
)");
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    EXPECT_TRUE(outcome.transcript.contains("show FPesoE \"8\"")) << outcome.transcript.join('\n').toStdString();
    EXPECT_TRUE(outcome.transcript.contains("show Lista 1 4 \"100\""));
    EXPECT_TRUE(outcome.transcript.contains("show FPesoE \"2\""));
    EXPECT_TRUE(outcome.transcript.contains("    1,5,100,1"));
}

TEST_F(Form3Test, ATypedMarkFillsItsRow)
{
    chooseList("L1");
    // The mark is upper-cased. Its diameter and length fill the row, and its shape code is the
    // Figura of shape L in the Marca table.
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300l");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Mark), "4300L");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Diameter), "4");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Length), "300");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Grade), "W60");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::ShapeCode),
              db().scalar("Select Figura From Marca Where Forma='L'").toString());
    EXPECT_FALSE(editor->cellText("Lista", 1, BarGrid::ShapeName).isEmpty());
    EXPECT_EQ(editor->control("ValorMarca").text(), "300");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "3");
    // The line weight is 3 m at 0.994 per metre times 3 pieces.
    EXPECT_DOUBLE_EQ(editor->cellText("Lista", 1, BarGrid::LineWeight).toDouble(), 3 * 0.994 * 3);
}

TEST_F(Form3Test, MarksInMetresBarTenAndWire)
{
    // This site has Centimetros 0, and marks are read in its units. "43L" gives bar 4 of length
    // 300.
    db().exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '3', 'Bodega', 1, 0)");
    editor->userPick("FCliente", "Constructora Sol");
    editor->userPick("FObra", "Bodega");
    editor->userSetText("FLista", "L1");
    editor->userSetText("FElemento", "Viga");
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "43L");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Length), "300");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "1");
    // A two-digit diameter: "106U" gives bar 10 of length 600.
    editor->userCellEdit("Lista", 2, BarGrid::Mark, "106U");
    EXPECT_EQ(editor->cellText("Lista", 2, BarGrid::Diameter), "10");
    EXPECT_EQ(editor->cellText("Lista", 2, BarGrid::Length), "600");
    editor->userCellEdit("Lista", 2, BarGrid::Pieces, "1");
    expect(Answer::Ok, "Este producto cumple con los requisitos de la norma NTC 5806, su uso y aplicación está regulada por "
                       "el Reglamento Colombiano de Construcción Sismo Resistente NSR-10.");
    // This wire mark gives diameter 5.5mm with grade A485, after the same standard warning as a
    // typed wire diameter.
    editor->userCellEdit("Lista", 3, BarGrid::Mark, "55G3L");
    EXPECT_EQ(editor->cellText("Lista", 3, BarGrid::Diameter), "5.5mm");
    EXPECT_EQ(editor->cellText("Lista", 3, BarGrid::Grade), "A485");
}

TEST_F(Form3Test, MarksThatAreRefusedOrQuestioned)
{
    chooseList("L1");
    struct Case {
        QString mark;
        QString message;
        Answer answer;
    };
    const std::vector<Case> refused = {
        {"21200R", "Este producto no se fabrica, Por favor digite Otro", Answer::Ok},
        {"4ABL", "Esta no es una marca valida, Por favor revise", Answer::Ok},
        {"3101E", "La longitud del estribo debe ser un numero par, el que Ud. digito es Impar", Answer::Ok},
        {"1300L", "Usted esta Utilizando la Marca Korvel Ulmec, El Diametro 1 No es un diametro valido", Answer::Ok},
        {"4300Q", "Usted esta Utilizando la Marca Korvel Ulmec, La Figura Q No es una Figura Valida", Answer::Ok},
    };
    // Each refused mark shows its message and leaves the row's length empty.
    for (const Case& c : refused) {
        expect(c.answer, c.message);
        editor->userCellEdit("Lista", 1, BarGrid::Mark, c.mark);
        EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Length), "") << c.mark.toStdString();
    }
    // Asked when the mark is read (the straight bar's one line taking the length
    // does not ask it again) ...
    expect(Answer::Yes, "La máxima longitud comercial de la barra No. 4 es 12 m.\n\nSi necesita mayor longitud debe "
                        "consultar con Korvel Ulmec.\n\nDesea dejar esta medida mayor a 12m");
    // ... and the transport limits ask once, at the end of the line's entry.
    expect(Answer::Yes, "Más de 12 m. tiene problemas para el transporte. \n\nDesea dejar  esta medida mayor de 12 m.\n\n");
    // A length of 1300 raises the fabrication question and then the transport question, and each
    // is accepted. The row keeps 1300 with transport flag 3 and fabrication flag 2.
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "41300R");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::TransportFlag), "3");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::FabricationFlag), "2");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Length), "1300");
    EXPECT_EQ(editor->bars().sheet().backColor(1, 1), QColor(255, 255, 128)); // fabrication colour wins

    expect(Answer::No, "La máxima longitud comercial de la barra No. 4 es 12 m.\n\nSi necesita mayor longitud debe "
                       "consultar con Korvel Ulmec.\n\nDesea dejar esta medida mayor a 12m");
    // When the over-length question is declined, the mark cell is emptied.
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "41400R");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Mark), "");
    // 3100E is a valid stirrup length.
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "3100E");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Length), "100");
}

// RecalculaFactores rewrites PesoT and PesoE for list L1 of client C1 and site 2 from the
// catalogue's unit weights. Viga mark 1 gives 0.994 times 3 m times 2 = 5.964. Viga's element
// weight adds mark 2's 1.552. The stock row gives 0.994 times 6 m times 3.
TEST(RecalculaFactores, WeightsFollowTheCatalogue)
{
    test::TestFolder folder;
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    const char* insert = "Insert Into ListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Plano,Marca,Diametro,Longitud,"
                         "Total,PesoU,PesoT,PesoE) Values (?,'C1','2','Unico','L1',?,'1','1',?,?,?,?,0,0,0)";
    db.exec(insert, {"FI", "Viga", "1", "4", 300, 2});
    db.exec(insert, {"FI", "Viga", "2", "5", 100, 1});
    db.exec(insert, {"FI", "Zapata", "1", "4", 100, 1});
    db.exec(insert, {"PS", "Productos Stock", "2104004", QVariant(), 600, 3});
    db.exec(insert, {"FI", "Viga", "3", "4", 100, 1}); // another list keeps its weights
    // This moves the Marca '3' row to L2 after it was inserted. Its weights must stay 0, because
    // only L1 is recalculated.
    db.exec("Update ListaD Set Lista='L2' Where Marca='3'");
    RecalculaFactores(db, Settings(), "C1", "2", "L1");
    auto weight = [&](const char* sql) { return db.scalar(QString::fromLatin1(sql)).toDouble(); };
    EXPECT_NEAR(weight("Select PesoT From ListaD Where Elemento='Viga' And Marca='1' And Lista='L1'"), 0.994 * 3 * 2, 1e-9);
    EXPECT_NEAR(weight("Select PesoE From ListaD Where Elemento='Viga' And Marca='2'"), 0.994 * 3 * 2 + 1.552, 1e-9);
    EXPECT_NEAR(weight("Select PesoE From ListaD Where Elemento='Zapata'"), 0.994, 1e-9);
    EXPECT_NEAR(weight("Select PesoT From ListaD Where Tipo='PS'"), 0.994 * 6 * 3, 1e-9);
    EXPECT_EQ(weight("Select PesoT From ListaD Where Lista='L2'"), 0);
}

TEST_F(Form3Test, DescargarExportsTheSavedList)
{
    createExchangeTemplate(folder.file("/Envios"));
    chooseList("L1");
    editor->userCheck("FMarca", false);
    typeBar(1, "4", "300", "2");
    editor->userClick("Grabar");
    // The send checks speak first; this only checks that the editor hands its
    // list to the export and that a declined summary writes nothing.
    session.dialogs.answerMessage(Answer::No);
    // The summary question is answered No, so the export stops there. The case checks that the
    // export spoke and used up the queued answer.
    editor->userClick("Command9");
    EXPECT_EQ(session.dialogs.pending(), 0);
    EXPECT_FALSE(session.dialogs.messages().empty());
}

TEST_F(Form3Test, InformesOpensTheReportDialogForTheEditorsList)
{
    chooseList("L1");
    expect(Answer::Ok, "No Olvide que antes de descargar el archivo .pdf, debe haber Generado el archivo Plano");
    // A reminder is shown before the report dialog opens for the editor's list.
    editor->userClick("Impre");
    EXPECT_NE(session.host->find("FReportes"), nullptr);
}

TEST_F(Form3Test, TheListButtonCopiesTheListAndTheBoxesShowIt)
{
    chooseList("L1");
    editor->userCheck("FMarca", false);
    typeBar(1, "4", "300", "2");
    editor->userClick("Grabar");
    expect(Answer::No, "Desea Cambiar el nombre de la Cartilla");
    expect(Answer::Yes, "Esta seguro de copiar esta Cartavarra");
    session.dialogs.answerInput(QString("L2"));
    // The rename is declined and the copy confirmed, and the new list is named L2. The copy holds
    // the one saved row, and the list box offers L2.
    editor->userClick("Command7");
    EXPECT_EQ(db().scalar("Select count(*) From ListaD Where Lista='L2'").toInt(), 1);
    EXPECT_TRUE(editor->control("FLista").items().contains("L2"));
}

TEST_F(Form3Test, ANewListTypedAfterAStoredOneStartsWithoutItsWeight)
{
    chooseList("L1");
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300L");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "3");
    editor->userClick("Grabar");
    editor->userPick("FLista", "L1");
    // Worked example: 3 pieces of 4300L at 2.982 each make 8.946, shown as 9.
    ASSERT_EQ(editor->control("FPesoL").text(), "9");

    editor->userSetText("FLista", "L7");
    editor->userLeave("FLista");
    // A new name typed after a stored list clears the elements and the list weight. Only the new
    // list's own bar counts: 2.982 shows 3. Its stored Pesop stays 0.
    EXPECT_EQ(editor->control("FPesoL").text(), "0"); // the empty grid's own weight, nothing of L1
    EXPECT_TRUE(editor->control("ElementosD").items().isEmpty());
    editor->userSetText("FElemento", "Losa");
    editor->userLeave("FElemento");
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300L");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "1");
    EXPECT_EQ(editor->control("FPesoL").text(), "3");
    editor->userClick("Grabar");
    EXPECT_EQ(db().scalar("Select Coalesce(Pesop, 0) From Lista Where Lista='L7'").toDouble(), 0);
}

TEST_F(Form3Test, AStoredListsNameTypedInFullOpensItAndLeavingAgainKeepsTheRows)
{
    chooseList("L1");
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300L");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "3");
    editor->userClick("Grabar");

    editor->userSetText("FLista", "L7");
    editor->userLeave("FLista");
    ASSERT_TRUE(editor->control("ElementosD").items().isEmpty());

    // Typing a stored list's full name and leaving the box loads it like a pick: its element and
    // its weight of 9.
    editor->userSetText("FLista", "L1");
    editor->userLeave("FLista");
    EXPECT_EQ(editor->control("ElementosD").items(), QStringList{"Viga  1"});
    EXPECT_EQ(editor->control("FPesoL").text(), "9");

    // Passing through the box again changes nothing: typed rows stay.
    editor->userSetText("FElemento", "Losa");
    editor->userLeave("FElemento");
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "5600L");
    // Entering and leaving the list box again with the same name does not reload it, so the typed
    // 5600L row stays.
    editor->userEnter("FLista");
    editor->userLeave("FLista");
    EXPECT_EQ(editor->bars().text(BarGrid::Mark, 1), "5600L");
}

// A new list asks its grid to be shown from the first mark, even when the
// cursor already stands there (the view may have been scrolled away from it).
TEST_F(Form3Test, ANewListShowsTheBarGridFromItsFirstMark)
{
    chooseList("L1");
    Sheet& bars = editor->bars().sheet();
    bars.setActiveCell(BarGrid::Mark, 1);
    std::vector<CellAddress> revealed;
    // Every reveal of the active cell is recorded, so the test can see the request even when the
    // active cell does not change.
    QObject::connect(&bars, &Sheet::activeCellRevealed, editor,
                     [&revealed](int column, int row) { revealed.push_back({column, row}); });
    editor->userClick("Nuevo");
    auto* dialog = session.host->find("LimpiarF");
    ASSERT_NE(dialog, nullptr);
    dialog->userClick("NuevaCartilla");
    ASSERT_FALSE(revealed.empty());
    EXPECT_EQ(revealed.back().column, BarGrid::Mark);
    EXPECT_EQ(revealed.back().row, 1);
}
