/*
 * Checks the shape geometry helpers on their own, then drives Form3 through the ShapeFlow fixture:
 * a mark, or a hand-typed diameter and shape letters, fills the dimension grid Medidas; typed
 * dimensions give the row's cut length and company mark; dimension rules raise hook warnings and
 * set the row's flags; the picker pages the catalogue; and the custom hook grid stores hooks in
 * GanchoP. Every dialog is answered from answers queued before the edit that raises it, and
 * TearDown fails on any failure the scripted dialogs recorded. The last test checks the cut-length
 * label text on its own.
 */
#include "barlist/DimensionRules.h"
#include "barlist/Form3.h"
#include "barlist/ShapeGeometry.h"
#include "data/Database.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace cv;

TEST(ShapeGeometry, TriangleTrapezoidsAndArc)
{
    const auto t = ShapeGeometry::triangle(3, 4, 5);
    // The lines hold 180 less each interior angle, rounded: a 3-4-5 triangle has angles of 53.13,
    // 90 and 36.87, giving 127, 90 and 143.
    EXPECT_EQ(t.line2, 127);
    EXPECT_EQ(t.line4, 90);
    EXPECT_EQ(t.line6, 143);
    // Sides that do not close stop at the first angle that cannot be computed.
    const auto open = ShapeGeometry::triangle(1, 1, 5);
    // 1 + 1 is less than 5, so no triangle closes and neither angle is given.
    EXPECT_FALSE(open.line2.has_value());
    EXPECT_FALSE(open.line6.has_value());

    const auto arc = ShapeGeometry::arc(100, 157.08);
    ASSERT_TRUE(arc.chord && arc.rise);
    // The numbers fit a radius of 100 and an arc of 157.08, a quarter circle: chord 2 × 100 × sin
    // 45° = 141.42, rise 100 × (1 − cos 45°) = 29.29.
    EXPECT_NEAR(*arc.chord, 141.42, 0.01);
    EXPECT_NEAR(*arc.rise, 29.29, 0.01);
    // A zero first argument gives no chord at all.
    EXPECT_FALSE(ShapeGeometry::arc(0, 10).chord.has_value());

    const auto t503 = ShapeGeometry::trapezoid503(40, 20, 20); // (a - c) / 2b = 0.5: f = 60
    EXPECT_EQ(t503.line4, 120);
    EXPECT_EQ(t503.line6, 60);
    EXPECT_FALSE(ShapeGeometry::trapezoid503(100, 10, 10).line4.has_value()); // |a - c| > 2b
    const auto t504 = ShapeGeometry::trapezoid504(50, 100); // t = 30
    EXPECT_EQ(t504.line6, 150);
    EXPECT_EQ(t504.line8, 30);
}

namespace {
// Before each test the form has client Constructora Sol, site Torre Norte (stored with Centimetros
// 1), list L1 and element Viga chosen, so row 1 of the bar grid takes input.
class ShapeFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        db().exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        editor = qobject_cast<Form3*>(session.host->open("Form3"));
        editor->userPick("FCliente", "Constructora Sol");
        editor->userPick("FObra", "Torre Norte");
        editor->userSetText("FLista", "L1");
        editor->userSetText("FElemento", "Viga");
    }
    void TearDown() override { EXPECT_TRUE(session.dialogs.failures().isEmpty()) << session.dialogs.failures().join('\n').toStdString(); }
    const Database& db() { return session.context.mainDb; }
    void expect(Answer a, const QString& text) { session.dialogs.answerMessage(a, text); }
    QString cell(int row, int column) { return editor->cellText("Lista", row, column); }
    // Reads a line's value from Medidas; typeDim edits it through userCellEdit, as the user would,
    // which is the path that makes the form recompute and check the line.
    QString dim(int line) { return editor->cellText("Medidas", line, DimensionGrid::Value); }
    void typeDim(int line, const QString& value) { editor->userCellEdit("Medidas", line, DimensionGrid::Value, value); }
    // Diameter and shape letters typed by hand, then the dimensions.
    void startRow(int row, const QString& diameter, const QString& letters)
    {
        editor->userCellEdit("Lista", row, BarGrid::Diameter, diameter);
        editor->userCellEdit("Lista", row, BarGrid::ShapeName, letters);
    }

    test::TestFolder folder;
    test::TestSession session{folder};
    Form3* editor = nullptr;
};
} // namespace

TEST_F(ShapeFlow, AMarkBuildsTheDimensionGridWithItsStraightPart)
{
    // 4300L reads as diameter 4, length 300 and shape L.
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300L");
    EXPECT_EQ(cell(1, BarGrid::ShapeCode), "101");
    EXPECT_EQ(editor->dims().lineCount(), 2);
    EXPECT_EQ(dim(1), "20");  // the standard hook of bar No. 4
    EXPECT_EQ(dim(2), "280"); // the mark's 300 less the hook
    EXPECT_EQ(editor->dims().cutLength(), "300");
    // The second dimension's letter and value are copied onto the row's second letter/value pair.
    EXPECT_EQ(cell(1, BarGrid::letterColumn(2)), "C");
    EXPECT_EQ(cell(1, BarGrid::valueColumn(2)), "280");
}

// The frame shows the typed shape's catalogue picture, and the logo once the
// row is done; a picture the folder lacks leaves the frame as it was.
TEST_F(ShapeFlow, TheFrameShowsTheShapesPictureThenTheLogo)
{
    const QString app = session.context.appPath;
    // Empty files are enough: the frame is checked by the path it shows, not by the picture's
    // content.
    const QString logo = app + "/Logo.jpg", hooked = app + "/Catalogo/101.png";
    QDir().mkpath(app + "/Catalogo");
    for (const QString& file : {logo, hooked}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Shape 201, which 5400U picks, is made sure to have no picture.
    QFile::remove(app + "/Catalogo/201.png");
    const QString image = QStringLiteral("Image1");
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300L");
    EXPECT_EQ(editor->control(image).text(), hooked);
    // Typing the pieces finishes row 1, which puts the logo back.
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "2");
    EXPECT_EQ(editor->control(image).text(), logo);
    editor->userCellEdit("Lista", 2, BarGrid::Mark, "5400U"); // its picture is not there
    EXPECT_EQ(editor->control(image).text(), logo);
    editor->userCellEdit("Lista", 2, BarGrid::Pieces, "1");
    editor->userCellEdit("Lista", 3, BarGrid::Mark, "4250L");
    EXPECT_EQ(editor->control(image).text(), hooked);
}

TEST_F(ShapeFlow, TheStraightPartFollowsItsOwnMarksLength)
{
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300L");
    typeDim(1, "25"); // a longer hook: the straight part gives way
    EXPECT_EQ(dim(2), "275");
    EXPECT_EQ(editor->dims().cutLength(), "300");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "2");

    // The next mark's length, not the first one's; the first row keeps its own.
    editor->userCellEdit("Lista", 2, BarGrid::Mark, "4450L");
    // Row 2's own 450 less the standard hook of 20 gives 430; a hook of 30 then leaves 420.
    EXPECT_EQ(dim(2), "430");
    typeDim(1, "30");
    EXPECT_EQ(dim(2), "420");
    EXPECT_EQ(cell(1, BarGrid::valueColumn(2)), "275");
    EXPECT_EQ(cell(1, BarGrid::Length), "300");
}

TEST_F(ShapeFlow, TypedDimensionsGiveTheCutLengthAndNumberedCompanyMarks)
{
    startRow(1, "4", "L");
    EXPECT_EQ(cell(1, BarGrid::ShapeCode), "101");
    EXPECT_EQ(dim(1), "20");
    typeDim(2, "280");
    EXPECT_EQ(cell(1, BarGrid::Length), "300");
    EXPECT_EQ(cell(1, BarGrid::CompanyMark), "4300L"); // the first dimension is the standard hook
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "6");

    startRow(2, "4", "L");
    typeDim(1, "25");
    typeDim(2, "275");
    // Same 300 cut length as row 1, but the hook is not the standard 20, so the company mark takes
    // a number after its letters.
    EXPECT_EQ(cell(2, BarGrid::CompanyMark), "4300L1");
    editor->userCellEdit("Lista", 2, BarGrid::Pieces, "1");

}

TEST_F(ShapeFlow, AnEqualMarkedBarIsAddedToTheFirst)
{
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300L");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "6");
    editor->userCellEdit("Lista", 2, BarGrid::Mark, "4300L");
    // The answer is queued before the pieces, since entering the pieces of a repeated mark is what
    // asks.
    expect(Answer::Yes, "Esta Marca ya existe en la fila numero 1 desea que el sistema la sume la Cantidad");
    editor->userCellEdit("Lista", 2, BarGrid::Pieces, "4");
    EXPECT_EQ(cell(1, BarGrid::Pieces), "10");
    EXPECT_EQ(cell(2, BarGrid::Pieces), "");
    EXPECT_EQ(cell(2, BarGrid::Mark), "");
    // The line weight is recomputed for the summed 10 pieces, not the first row's 6.
    EXPECT_DOUBLE_EQ(editor->bars().sheet().number(BarGrid::LineWeight, 1), 3 * 0.994 * 10);
}

TEST_F(ShapeFlow, CutLengthsRoundHalvesToEvenAndZeroIsRefused)
{
    startRow(1, "4", "R");
    EXPECT_EQ(cell(1, BarGrid::ShapeCode), "000");
    expect(Answer::Ok, "Ninguna Dimension Puede Estar en O ");
    typeDim(1, "0");
    EXPECT_EQ(cell(1, BarGrid::Length), "");
    // 212.5 lies halfway between 212 and 213; the even neighbour wins.
    typeDim(1, "212.5");
    EXPECT_EQ(cell(1, BarGrid::Length), "212");
}

TEST_F(ShapeFlow, EnterOnTheLastLineFinishesTheRow)
{
    startRow(1, "4", "R");
    editor->dims().setValue(1, "350");
    editor->dims().sheet().setActiveCell(DimensionGrid::Value, 1);
    editor->userKey("Medidas", "Enter");
    EXPECT_EQ(cell(1, BarGrid::Length), "350");
    // A straight bar's first dimension is its length, never the default 0: it is numbered.
    EXPECT_EQ(cell(1, BarGrid::CompanyMark), "4350R1");
}

TEST_F(ShapeFlow, TheTriangleComputesItsAngles)
{
    startRow(1, "4", "T");
    ASSERT_EQ(cell(1, BarGrid::ShapeCode), "408");
    typeDim(3, "30");
    typeDim(5, "40");
    typeDim(7, "50");
    EXPECT_EQ(dim(2), "127");
    EXPECT_EQ(dim(4), "90");
    EXPECT_EQ(dim(6), "143");
}

TEST_F(ShapeFlow, CustomHooksReplaceTheStandardOnes)
{
    // A stored custom hook for diameter 4 takes the place of the standard 20, and the straight
    // part starts at 0.
    db().exec("Insert Into GanchoP (Diametro, Medida) Values ('4', 25)");
    startRow(1, "4", "L");
    EXPECT_EQ(dim(1), "25");
    EXPECT_EQ(dim(2), "0");
    // Without standard hooks only angles keep their defaults.
    editor->control("FGancho").setChecked(false);
    editor->userCellEdit("Lista", 1, BarGrid::ShapeName, "U");
    EXPECT_EQ(cell(1, BarGrid::ShapeCode), "201");
    EXPECT_EQ(dim(1), "");
}

TEST_F(ShapeFlow, AClickedRowShowsItsDimensionsAgain)
{
    startRow(1, "4", "L");
    typeDim(2, "280");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "2");
    // Finishing the row with its pieces empties the dimension grid.
    EXPECT_EQ(editor->dims().lineCount(), 0);
    editor->userCellClick("Lista", 1, 1);
    EXPECT_EQ(editor->dims().lineCount(), 2);
    EXPECT_EQ(dim(2), "280");
}

TEST_F(ShapeFlow, StirrupsWithoutHooksOfferTheHookedOne)
{
    editor->userCellEdit("Lista", 1, BarGrid::Diameter, "3");
    expect(Answer::Yes, "En zonas de riesgo sísmico el código NSR-10 no permite estribos con ganchos a 90°.\n\nDesea "
                        "cambiar por el estribo con ganchos a 135°");
    // Diameter 3 with shape 502 asks; the Yes answer swaps the row to 501.
    editor->userCellEdit("Lista", 1, BarGrid::ShapeCode, "502");
    EXPECT_EQ(cell(1, BarGrid::ShapeCode), "501");
}

namespace {
// Two spaces stand before cm in this text; it is queued exactly as the box shows it.
const QString HookMessage15 = "Para la barra No. 4 el gancho estándar es de 20 cm (NSR-10, C.7.1) y usted digitó 15  cm. ¿Desea "
                              "dejar esta medida? Si responde No, se usará el gancho estándar.";
} // namespace

TEST_F(ShapeFlow, AShortHookAsksAndKeepingItFlagsTheRow)
{
    startRow(1, "4", "L");
    expect(Answer::Yes, HookMessage15);
    typeDim(1, "15");
    // Keeping the short hook marks the row with CodeFlag 1.
    EXPECT_EQ(cell(1, BarGrid::CodeFlag), "1");
    EXPECT_EQ(dim(1), "15");
    EXPECT_EQ(session.dialogs.messages().back().title, "Controles de Valores");
    EXPECT_EQ(session.dialogs.messages().back().buttons, Buttons::YesNo);
}

TEST_F(ShapeFlow, NoTakesTheRulesLimitAndClearsItsFlag)
{
    startRow(1, "4", "L");
    // Both flags are preset so that the No answer can be seen clearing them.
    editor->bars().setText(BarGrid::CodeFlag, 1, "1");
    editor->bars().setText(BarGrid::FabricationFlag, 1, "2");
    expect(Answer::No, HookMessage15);
    typeDim(1, "15");
    EXPECT_EQ(dim(1), "20");
    EXPECT_EQ(cell(1, BarGrid::CodeFlag), "");
    EXPECT_EQ(cell(1, BarGrid::FabricationFlag), "");
}

TEST_F(ShapeFlow, KeepingAVeryShortHookFollowsTheChainOfLevels)
{
    startRow(1, "4", "L");
    const QString first = "Para la barra No. 4 el gancho estándar es de 20 cm (NSR-10, C.7.1) y usted digitó 8  cm. ¿Desea "
                          "dejar esta medida? Si responde No, se usará el gancho estándar.";
    // Three boxes follow one another: the first matched by its text, the next two taken by the
    // order of the queued answers.
    expect(Answer::Yes, first);
    session.dialogs.answerMessage(Answer::Yes); // level 1: below the bending minimum
    session.dialogs.answerMessage(Answer::Ok);  // level 2: the last of the chain, "Aceptar" only
    typeDim(1, "8");
    EXPECT_EQ(cell(1, BarGrid::CodeFlag), "1");
    EXPECT_EQ(cell(1, BarGrid::FabricationFlag), "2");
    ASSERT_GE(session.dialogs.messages().size(), 3u);
    const auto& messages = session.dialogs.messages();
    EXPECT_EQ(messages[messages.size() - 2].buttons, Buttons::YesNo);
    EXPECT_EQ(messages.back().buttons, Buttons::Ok);
    // No queued answer is left over, so the chain stopped after its second level.
    EXPECT_EQ(session.dialogs.pending(), 0);
}

TEST_F(ShapeFlow, RulesHoldByTheirSymbolOnly)
{
    // Whether the rule holds below, at and above its limit of 500.
    const struct {
        const char* symbol;
        bool below, at, above;
    } symbols[] = {{">", false, false, true},   {"<", true, false, false},   {">=", false, true, true},
                   {"<=", true, true, false},   {"=", false, true, false},   {"=>", false, false, false},
                   {"=<", false, false, false}, {"<>", false, false, false}, {"==", false, false, false},
                   {">>", false, false, false}, {"", false, false, false},   {" >", false, false, false}};
    // Only >, <, >=, <= and = hold anywhere in the table; reversed, doubled, empty or padded
    // symbols never do.
    for (const auto& s : symbols) {
        const DimensionRule rule{QString::fromLatin1(s.symbol), 500, 2, "X"};
        EXPECT_EQ(rule.holds(499.5), s.below) << s.symbol;
        EXPECT_EQ(rule.holds(500), s.at) << s.symbol;
        EXPECT_EQ(rule.holds(500.5), s.above) << s.symbol;
    }
    // The silent check flags every level that holds and clears nothing.
    startRow(1, "4", "L");
    // The 8 goes in with setValue and no answer is queued, so RevisarMedidas must set the flags
    // without asking.
    editor->dims().setValue(1, "8");
    editor->bars().setText(BarGrid::TransportFlag, 1, "3");
    RevisarMedidas(editor->session());
    EXPECT_EQ(cell(1, BarGrid::CodeFlag), "1");
    EXPECT_EQ(cell(1, BarGrid::FabricationFlag), "2");
    EXPECT_EQ(cell(1, BarGrid::TransportFlag), "3");
    // Rules changed in the file count once the kept answers are let go.
    db().exec("Update Validaciones Set Simbolo='=', Valor=-1 Where Diametro='4' And Figura=?", {cell(1, BarGrid::ShapeCode)});
    db().cache().clear();
    editor->bars().clearFlags(1);
    RevisarMedidas(editor->session());
    EXPECT_EQ(cell(1, BarGrid::CodeFlag), "");
    EXPECT_EQ(cell(1, BarGrid::FabricationFlag), "");
}

TEST_F(ShapeFlow, ThePickerPagesTheCatalogueAndSetsTheShape)
{
    const QString first = db().scalar("Select Min(Codigo) From Figuras").toString();
    EXPECT_EQ(editor->control("CodigoFigura(0)").text(), first);
    // "Anterior <" on the first page shows the first page again.
    editor->userClick("Anterior");
    EXPECT_EQ(editor->control("CodigoFigura(0)").text(), first);
    editor->userClick("Siguiente");
    const QString secondPage = editor->control("CodigoFigura(0)").text();
    // Pages hold 15 slots, CodigoFigura(0) to (14), so the second page starts at the sixteenth
    // code, offset 15.
    EXPECT_EQ(secondPage, db().scalar("Select Codigo From Figuras Order By Codigo Limit 1 Offset 15").toString());
    editor->userClick("Anterior");
    EXPECT_EQ(editor->control("CodigoFigura(0)").text(), first);

    // Shape 999 opens the picker; a slot sets its shape on the row.
    editor->userCellEdit("Lista", 1, BarGrid::Diameter, "4");
    // Code 999 opens the picker instead of setting a shape.
    editor->userCellEdit("Lista", 1, BarGrid::ShapeCode, "999");
    EXPECT_TRUE(editor->control("Picker").visible());
    int slot = -1;
    // The slot holding 101 is searched for rather than assumed, since its place on the page
    // depends on the catalogue.
    for (int i = 0; i < 15; ++i)
        if (editor->control(QStringLiteral("CodigoFigura(%1)").arg(i)).text() == "101")
            slot = i;
    ASSERT_GE(slot, 0);
    editor->userClick(QStringLiteral("Figura(%1)").arg(slot));
    EXPECT_FALSE(editor->control("Picker").visible());
    EXPECT_EQ(cell(1, BarGrid::ShapeCode), "101");
    // The chosen shape builds its dimension grid as a typed one does: two lines for 101.
    EXPECT_EQ(editor->dims().lineCount(), 2);
}

TEST_F(ShapeFlow, LeavingThePickerWithoutAShapeOffersToEmptyTheRow)
{
    editor->userCellEdit("Lista", 1, BarGrid::ShapeCode, "999");
    editor->bars().setText(BarGrid::Grade, 1, "");
    expect(Answer::Yes, "No ha seleccionado figura, desea que la fila se borre");
    // Salir without a choice asks; Yes empties the row's shape code and closes the picker.
    editor->userClick("Salir");
    EXPECT_FALSE(editor->control("Picker").visible());
    EXPECT_EQ(cell(1, BarGrid::ShapeCode), "");
}

TEST_F(ShapeFlow, TheCustomHookGridStoresTheUsersHooks)
{
    // Command18 toggles MGanchoP: the first click shows it, the second stores its values in
    // GanchoP and hides it.
    editor->userClick("Command18");
    EXPECT_TRUE(editor->control("MGanchoP").visible());
    // Row 3 of the hook grid holds diameter 4 in column 1; column 2 is its hook.
    EXPECT_EQ(editor->cellText("MGanchoP", 3, 1), "4");
    editor->userCellEdit("MGanchoP", 3, 2, "25");
    editor->userClick("Command18");
    EXPECT_FALSE(editor->control("MGanchoP").visible());
    EXPECT_EQ(db().scalar("Select Medida From GanchoP Where Diametro='4'").toInt(), 25);
    editor->userClick("Command18");
    EXPECT_EQ(editor->cellText("MGanchoP", 3, 2), "25");
    startRow(1, "4", "L");
    EXPECT_EQ(dim(1), "25");
}

namespace {
const QString MarkMismatch = "La Marca del Usuario no corresponde con los datos digitados. La Figura se producirá según los "
                             "datos y Marca Korvel";
} // namespace

// The user's mark speaks the site's unit: on a site in metres 43L is 300 cm.
TEST_F(ShapeFlow, LeavingTheDimensionsComparesTheMarkInTheSitesUnit)
{
    // Centimetros 0 makes this a site in metres, picked below in place of the fixture's site.
    db().exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '3', 'Bodega', 1, 0)");
    editor->userPick("FCliente", "Constructora Sol");
    editor->userPick("FObra", "Bodega");
    editor->userSetText("FElemento", "Viga");
    struct Case {
        int row;
        QString mark;
        QString straight; // typed into the last line, or nothing
        bool mismatch;
    };
    // 43L is 3 m, so 300 cm, and 43.5L is 350 cm; row 3's typed straight part of 300 plus the 20
    // cm hook gives 320, which 43L does not match.
    const std::vector<Case> cases = {
        {1, "43L", "", false},
        {2, "43.5L", "", false},
        {3, "43L", "300", true}, // 320 cm is not 43L
        {4, "55G3L", "", false},  // corrugated wire of 5.5 mm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark.toStdString());
        // Marks with G raise the product notice as soon as they are typed, so its answer is queued
        // before the mark; the mismatch box comes only when the grid is left.
        if (c.mark.contains('G'))
            expect(Answer::Ok, "Este producto cumple con los requisitos de la norma NTC 5806, su uso y aplicación está "
                               "regulada por el Reglamento Colombiano de Construcción Sismo Resistente NSR-10.");
        editor->userCellEdit("Lista", c.row, BarGrid::Mark, c.mark);
        if (!c.straight.isEmpty())
            typeDim(2, c.straight);
        if (c.mismatch)
            expect(Answer::Ok, MarkMismatch);
        editor->userLeave("Medidas");
        // No queued answer may be left unused, so a box that failed to appear is caught here.
        EXPECT_EQ(session.dialogs.pending(), 0);
        editor->userCellEdit("Lista", c.row, BarGrid::Pieces, "1");
    }
}

// The number given at the end of entry stays when the grid is left.
TEST_F(ShapeFlow, LeavingTheDimensionsKeepsTheNumberedMark)
{
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "4310R");
    // A typed straight mark is numbered at once.
    ASSERT_EQ(cell(1, BarGrid::CompanyMark), "4310R1");
    editor->userLeave("Medidas");
    EXPECT_EQ(cell(1, BarGrid::CompanyMark), "4310R1");
    // A row whose data no longer fit the number takes the new provisional mark.
    editor->bars().setText(BarGrid::Length, 1, "320");
    expect(Answer::Ok, MarkMismatch);
    editor->userLeave("Medidas");
    EXPECT_EQ(cell(1, BarGrid::CompanyMark), "4320R");
}

TEST_F(ShapeFlow, ABarThatIsNotMadeIsReportedAfterTheMarkMismatch)
{
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "21100R");
    // The typed 1200 no longer fits the mark; leaving the grid reports the mismatch first, then
    // that the bar is not made, which empties the row's mark and diameter.
    typeDim(1, "1200");
    ASSERT_EQ(cell(1, BarGrid::Length), "1200");
    expect(Answer::Ok, MarkMismatch);
    expect(Answer::Ok, "Este producto no se fabrica, Por favor digite Otro");
    editor->userLeave("Medidas");
    EXPECT_EQ(cell(1, BarGrid::Mark), "");
    EXPECT_EQ(cell(1, BarGrid::Diameter), "");
}

// The label under the dimension grid reads the cut length whatever changed it.
TEST_F(ShapeFlow, TheCutLengthLabelFollowsTheCutLength)
{
    startRow(1, "4", "L");
    typeDim(2, "280");
    // The label is Longitud, two spaces, the length and a trailing space.
    EXPECT_EQ(editor->control("Total").text(), "Longitud  300 ");
    // A rule that puts the standard hook back.
    expect(Answer::No, "Para la barra No. 4 el gancho estándar es de 20 cm (NSR-10, C.7.1) y usted digitó 8  cm. ¿Desea "
                       "dejar esta medida? Si responde No, se usará el gancho estándar.");
    typeDim(1, "8");
    // The No answer restores the 20 cm hook, and the label must follow this change as well.
    ASSERT_EQ(dim(1), "20");
    EXPECT_EQ(editor->dims().cutLength(), "300");
    EXPECT_EQ(editor->control("Total").text(), "Longitud  300 ");

    // A mark whose first line waits for its formula still shows its length.
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "1");
    // A D shape's first line waits for its formula, yet the cut length 300 is known from the mark;
    // 41150D then gives 1150, shown as 1,150.
    editor->userCellEdit("Lista", 2, BarGrid::Mark, "4300D");
    EXPECT_EQ(editor->dims().cutLength(), "300");
    EXPECT_EQ(editor->control("Total").text(), "Longitud  300 ");
    editor->userCellEdit("Lista", 2, BarGrid::Mark, "41150D");
    EXPECT_EQ(editor->control("Total").text(), "Longitud  1,150 ");
}

TEST(CutLengthLabel, WholeCentimetresGroupedByThousands)
{
    // Lengths are rounded to whole centimetres (999.5 becomes 1,000, 1234567.2 becomes 1,234,567)
    // and grouped by thousands; empty or non-numeric text, or a length that rounds to 0 as 0.4
    // does, leaves the label blank, while negative lengths keep their sign.
    const std::vector<std::pair<QString, QString>> cases = {
        {"", "Longitud   "},          {"abc", "Longitud   "},          {"0", "Longitud   "},
        {"0.4", "Longitud   "},       {"999.5", "Longitud  1,000 "},  {"300", "Longitud  300 "},
        {"1150", "Longitud  1,150 "}, {"123456", "Longitud  123,456 "}, {"1234567.2", "Longitud  1,234,567 "},
        {"-1234", "Longitud  -1,234 "}, {"-999", "Longitud  -999 "},
    };
    for (const auto& [cut, label] : cases)
        EXPECT_EQ(DimensionGrid::cutLengthLabel(cut), label) << cut.toStdString();
}
