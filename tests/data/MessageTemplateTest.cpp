#include "data/MessageTemplate.h"

#include <gtest/gtest.h>

using namespace cv;

TEST(ExpandMessage, ReplacesEveryTokenWithBlanksAround)
{
    EXPECT_EQ(ExpandMessage("{Barra}: {Barra}", "4", "", ""), " 4 :  4 ");
    EXPECT_EQ(ExpandMessage("La barra{Barra}mide{Valor Digitado}y el mínimo es{Valor Validacion}cm", "5", "12", "15"),
              "La barra 5 mide 12 y el mínimo es 15 cm");
}

TEST(ExpandMessage, KeepsTheTextAfterTheTypedValue)
{
    EXPECT_EQ(ExpandMessage("Valor{Valor Digitado}.", "", "7", ""), "Valor 7 .");
}

TEST(ExpandMessage, ReplacementsAreNotExpandedAgain)
{
    // A bar text holding a token is not taken for one in the same pass.
    EXPECT_EQ(ExpandMessage("{Barra}", "{Barra}", "", ""), " {Barra} ");
    EXPECT_EQ(ExpandMessage("sin marcas", "4", "1", "2"), "sin marcas");
}
