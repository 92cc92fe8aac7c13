// The buttons that build the chain, the sketch's total and the last-dimension removal.
#include "FigurasTestSupport.h"

using namespace cv;
using Chain = test::FigurasFixture;

TEST_F(Chain, ASquareUFromTheButtonsFillsTheGridAndItsTotal)
{
    // The three buttons put the legs on odd rows and a 90-degree bend between each pair on the
    // even rows. Legs of 30, 150 and 30 fill rows 1, 3 and 5, and the total 30 + 150 + 30 = 210
    // leaves out the bend rows.
    openForClient();
    press("LineaAbajo", {"30"});
    press("LineaDerecha", {"150"});
    press("LineaArriba", {"30"});
    // Bend rows have the unit "Grados" and no code. Leg rows have "cm" and the direction code of
    // the button that wrote them.
    const QStringList expected[] = {{"30", "cm", "V"}, {"90", "Grados", ""}, {"150", "cm", "H"},
                                    {"90", "Grados", ""}, {"30", "cm", "VA"}};
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ((QStringList{value(row), unit(row), code(row)}), expected[row - 1]) << row;
    EXPECT_EQ(text("LTotal"), "Longitud Total 210");
    EXPECT_FALSE(figuras->cellText("FGrafica", 1, 4).isEmpty()); // the end point of the last straight line
    // inputs() keeps only the "input" lines of the dialog transcript, in the order they were
    // asked, so index 0 is the first leg's prompt and index 1 the second's.
    EXPECT_EQ(inputs().value(0), "input \"Digite la Longitud\" \"Londitud de Cuerpo\" \"\" -> \"30\"");
    EXPECT_EQ(inputs().value(1), "input \"Digite la Longitud\" \"Longitud de Cuerpo\" \"\" -> \"150\"");
}

// A first leg of 100 goes on row 1. Each button must then write its bend on row 2 and its 50 leg
// with its own code on row 3, and leave row 4 empty.
TEST_F(Chain, EveryAppendingButtonWritesItsBendAndLegAfterTheFirstLeg)
{
    struct Case {
        const char* button;
        QStringList answers;
        const char* bend;
        const char* code;
    };
    // Straight lines write a 90 bend. Diagonal buttons ask for the angle before the length and
    // write that angle as the bend. Hooks write 180 or -180 without asking for an angle.
    const Case cases[] = {
        {"LineaDerecha", {"50"}, "90", "H"},
        {"LineaIzquierda", {"50"}, "90", "HI"},
        {"LineaArriba", {"50"}, "90", "VA"},
        {"LineaAbajo", {"50"}, "90", "V"},
        {"DiagonalAbajoDerecha", {"45", "50"}, "45", "DAD"},
        {"DiagonalArribaDerecha", {"200", "50"}, "200", "DAI"},
        {"DiagonalArribaIzquierda", {"30", "50"}, "30", "DD"},
        {"DiagonalAbajoIzquierda", {"60", "50"}, "60", "DI"},
        {"GanchoAbajoDerechaH", {"50"}, "-180", "HAD"},
        {"GanchoArribaIzquierdaH", {"50"}, "180", "GH"},
        {"GanchoArribaDerechaH", {"50"}, "180", "GD"},
        {"GanchoAbajoIzquierdaH", {"50"}, "-180", "HAI"},
        {"GanchoAbajoDerechaV", {"50"}, "-180", "GV"},
        {"GanchoAbajoIzquierdaV", {"50"}, "180", "GVI"},
        {"GanchoArribaDerechaV", {"50"}, "-180", "GVA"},
        {"GanchoArribaIzquierdaV", {"50"}, "-180", "GVAI"},
    };
    openForClient();
    for (const Case& c : cases) {
        // Resetting before each case means every case starts from an empty grid, so the first
        // press always lands on row 1.
        figuras->grid().reset();
        press("LineaDerecha", {"100"});
        EXPECT_EQ(value(1), "100");
        // The answers are queued before the click, and the button's input boxes take them in
        // order.
        press(c.button, c.answers);
        EXPECT_EQ(value(2), c.bend) << c.button;
        EXPECT_EQ(value(3), "50") << c.button;
        EXPECT_EQ(code(3), c.code) << c.button;
        EXPECT_EQ(value(4), "") << c.button;
    }
    // inputs() builds up across all the cases, so contains() only shows that each prompt was asked
    // at least once.
    EXPECT_TRUE(inputs().contains("input \"Digite la Longitud, con gancho de 180 grados\" \"Longitud de Cuerpo\" \"\" -> \"50\""));
    EXPECT_TRUE(inputs().contains("input \"Digite los Grados\" \"Grados\" \"\" -> \"45\""));
}

TEST_F(Chain, EmptyOrCancelledInputAndRefusedAnglesLeaveTheGrid)
{
    openForClient();
    press("LineaDerecha", {"100"});
    press("LineaDerecha", {""});
    // std::nullopt answers the next input box as cancelled; the hook button below takes it.
    session.dialogs.answerInput(std::nullopt);
    figuras->userClick("GanchoAbajoDerechaH");
    press("DiagonalAbajoIzquierda", {"45", ""});
    // An angle above 180 is refused before the length is asked.
    answer("181");
    // TearDown fails the test if any queued answer is left unused or any dialog comes unexpected,
    // so this Ok also proves the warning was shown.
    expect(Answer::Ok, " El angulo no puede ser mayor de 180º");
    figuras->userClick("DiagonalAbajoDerecha");
    EXPECT_EQ(figuras->grid().firstEmptyRow(), 2);
}

TEST_F(Chain, AFullGridMakesTheDrawingButtonsDoNothing)
{
    openForClient();
    for (int row = 1; row <= 30; ++row)
        figuras->grid().setValue(row, row % 2 ? "10" : "90");
    figuras->userClick("LineaDerecha"); // nothing asked: no answer is queued
    // Freeing only row 30 leaves room for one row, but a hook needs two (a bend and a leg), so
    // nothing is written.
    figuras->grid().setValue(30, "");
    figuras->userClick("GanchoArribaIzquierdaH"); // a bend and a leg no longer fit
    EXPECT_EQ(value(30), "");
}

TEST_F(Chain, StartButtonsResetTheGridAfterConfirming)
{
    struct Case {
        const char* button;
        QStringList rows; // value:code of rows 1 to 3
        const char* unit1;
    };
    // For hook starts, the answers 15 and 200 are the hook and the body. For diagonal starts they
    // are the angle and the leg, so row 1 then holds the angle in Grados.
    const Case cases[] = {
        {"IniciaGanchoL", {"15:V", "90:", "200:H"}, "cm"},
        {"IniciaGancho180", {"15:HI", "-180:", "200:HAD"}, "cm"},
        {"IniciaDiagonalMenos90", {"15:", "200:DAD", ":"}, "Grados"},
        {"IniciaDiagonalMas90", {"15:", "200:DAI", ":"}, "Grados"},
    };
    openForClient();
    press("LineaDerecha", {"100"});
    press("LineaAbajo", {"40"});
    // Each case starts from the shape the last case left, so the overwrite question always comes
    // and its Yes has to be queued first.
    for (const Case& c : cases) {
        expect(Answer::Yes, "Ya hay una figura iniciada esta seguro de sobre escribir");
        press(c.button, {"15", "200"});
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(value(row) + ":" + code(row), c.rows[row - 1]) << c.button << " row " << row;
        EXPECT_EQ(unit(1), c.unit1) << c.button;
        EXPECT_EQ(value(5), "") << c.button;
    }
    // No keeps the shape; an empty hook length stops after the reset.
    expect(Answer::No, "Ya hay una figura iniciada esta seguro de sobre escribir");
    // No keeps the last case's diagonal start, whose row 2 holds the 200 leg.
    figuras->userClick("IniciaGanchoL");
    EXPECT_EQ(value(2), "200");
    expect(Answer::Yes, "Ya hay una figura iniciada esta seguro de sobre escribir");
    // Yes clears the grid before the hook length is asked. The empty answer then leaves the grid
    // fully empty, with row 1's unit back to cm.
    press("IniciaGanchoL", {""});
    EXPECT_EQ(figuras->grid().firstEmptyRow(), 1);
    EXPECT_EQ(unit(1), "cm");
}

// The code of the leg on row 1 decides the new leg's code. FinalizaGanchoL bends 90 and
// FinalizaGancho180 bends 180, and for DAD and HI in these cases the code is left empty.
TEST_F(Chain, EndButtonsTakeTheirCodeFromTheLegAbove)
{
    struct Case {
        const char* above;
        const char* button;
        const char* code;
    };
    const Case cases[] = {
        {"H", "FinalizaGanchoL", "VA"},   {"HAD", "FinalizaGanchoL", "VA"}, {"V", "FinalizaGanchoL", "HI"},
        {"VA", "FinalizaGanchoL", "HI"},  {"DAD", "FinalizaGanchoL", ""},   {"H", "FinalizaGancho180", "GH"},
        {"VA", "FinalizaGancho180", "GVI"}, {"V", "FinalizaGancho180", "GVAI"}, {"HI", "FinalizaGancho180", ""},
    };
    openForClient();
    for (const Case& c : cases) {
        figuras->grid().reset();
        // Row 1 is written directly so that each code above can be set up without a button having
        // drawn it.
        figuras->grid().setValue(1, "100");
        figuras->grid().setCode(1, c.above);
        press(c.button, {"12"});
        EXPECT_EQ(value(2), QString(c.button) == "FinalizaGanchoL" ? "90" : "180") << c.button << c.above;
        EXPECT_EQ(value(3) + ":" + code(3), QString("12:") + c.code) << c.button << c.above;
    }
    EXPECT_TRUE(inputs().contains("input \"Digite la Longitud del Gancho\" \"Londitud de Gancho\" \"\" -> \"12\""));
}

// EliminarCota removes the last leg and the bend before it: 210 - 30 = 180.
TEST_F(Chain, RemovingTheLastDimensionTakesTheLastLegAndItsBend)
{
    openForClient();
    press("LineaDerecha", {"100"});
    figuras->userClick("EliminarCota");
    EXPECT_EQ(value(1), ""); // a one-leg shape is left empty
    EXPECT_EQ(code(1), "");

    press("LineaAbajo", {"30"});
    press("LineaDerecha", {"150"});
    press("LineaArriba", {"30"});
    figuras->userClick("EliminarCota");
    EXPECT_EQ(value(3), "150");
    EXPECT_EQ(value(4) + value(5) + code(5), "");
    EXPECT_EQ(text("LTotal"), "Longitud Total 180");

    // A shape started with a diagonal keeps its legs on the even rows: the
    // removal takes the last leg, not the one before it.
    expect(Answer::Yes, "Ya hay una figura iniciada esta seguro de sobre escribir");
    // This start puts 45 on row 1 and the 80 leg with code DAD on row 2, so LineaDerecha then
    // writes its 90 bend on row 3 and its 60 leg on row 4.
    press("IniciaDiagonalMenos90", {"45", "80"});
    press("LineaDerecha", {"60"});
    EXPECT_EQ(value(3) + ":" + value(4), "90:60");
    // Removal clears rows 3 and 4, the 60 leg and its bend, and keeps row 2's leg and row 1's
    // angle.
    figuras->userClick("EliminarCota");
    EXPECT_EQ(value(1) + ":" + value(2) + ":" + code(2), "45:80:DAD");
    EXPECT_EQ(value(3) + value(4), "");
}

TEST_F(Chain, ATooLongShapeIsDrawnAndWarned)
{
    // A length over 1200 brings an Ok warning but is still written and drawn: there is one line
    // and the total is 1250.
    openForClient();
    answer("1250");
    expect(Answer::Ok, "La longitud no puede ser mayor de 1200 centimetros");
    figuras->userClick("LineaDerecha");
    EXPECT_EQ(text("LTotal"), "Longitud Total 1250");
    EXPECT_EQ(figuras->drawing().lines.size(), 1);
    // Typing into the grid redraws as well.
    figuras->userCellEdit("FGrafica", 1, 1, "300");
    EXPECT_EQ(text("LTotal"), "Longitud Total 300");
}
