/*
 * Tests the stirrup length aid. Each result cell, named by bar size and hook, is recomputed on
 * every edit as twice the width and twice the height, less their covers, plus the bar's hook
 * allowance. The first cover fills all four covers, and each can be changed alone afterwards.
 * Nuevo empties every input and returns the cells to the bare allowances. Cerrar closes the
 * window, and the cover button opens the cover sheet.
 */
#include "aids/Estribos.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {
class EstribosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = qobject_cast<Estribos*>(session.host->open("Estribos"));
        ASSERT_NE(form, nullptr);
    }
    // The cell's control name comes from resultName, so the tests never spell result names
    // themselves.
    QString cell(int bar, StirrupHook hook) const { return form->control(Estribos::resultName(bar, hook)).text(); }
    QStringList column(StirrupHook hook) const
    {
        QStringList texts;
        // Bars 2 through 8 give seven entries, matching the seven allowances expected.
        for (int bar = 2; bar <= 8; ++bar)
            texts << cell(bar, hook);
        return texts;
    }
    QString text(const char* name) const { return form->control(name).text(); }

    test::TestFolder folder{false};
    test::TestSession session{folder, false};
    Estribos* form = nullptr;
};
} // namespace

TEST_F(EstribosTest, EmptyInputsShowTheBareAllowances)
{
    EXPECT_EQ(form->caption(), "Estribos");
    // With empty inputs each cell is only its bar's allowance: 18 to 54 for 135° hooks and 12 to
    // 80 for 90°.
    EXPECT_EQ(column(StirrupHook::Deg135), QStringList({"18", "22", "24", "28", "40", "46", "54"}));
    EXPECT_EQ(column(StirrupHook::Deg90), QStringList({"12", "20", "24", "30", "60", "70", "80"}));
    EXPECT_EQ(text("Titulo"), "Longitud  estribo - cm");
}

TEST_F(EstribosTest, ResultsFollowEveryKeystroke)
{
    form->userSetText("Fb", "3");
    EXPECT_EQ(cell(2, StirrupHook::Deg135), "24"); // 2 x 3 + 18
    form->userSetText("Fb", "30");
    form->userSetText("Fh", "5");
    form->userSetText("Fh", "50");
    // 2 x 30 + 2 x 50 + 18 = 178. The intermediate "5" typed into Fh leaves no trace.
    EXPECT_EQ(cell(2, StirrupHook::Deg135), "178");
    form->userSetText("R1", "4");
    // With cover 4 on every side: 2 x 22 + 2 x 42 = 128, and the 22 allowance of bar 3 gives 150.
    // The other checks add 20, 54 and 80 to the same 128.
    EXPECT_EQ(cell(3, StirrupHook::Deg135), "150");
    EXPECT_EQ(cell(3, StirrupHook::Deg90), "148");
    EXPECT_EQ(cell(8, StirrupHook::Deg135), "182");
    EXPECT_EQ(cell(8, StirrupHook::Deg90), "208");
}

TEST_F(EstribosTest, FirstCoverSetsAllFourAndEachCanChangeAfterwards)
{
    form->userSetText("Fb", "30");
    form->userSetText("Fh", "50");
    form->userSetText("R2", "2");
    form->userSetText("R3", "3");
    form->userSetText("R4", "1");
    EXPECT_EQ(cell(2, StirrupHook::Deg135), "166"); // 2 x (30 - 3) + 2 x (50 - 2 - 1) + 18
    // Typing R1 overwrites the covers typed earlier into R2 to R4.
    form->userSetText("R1", "5");
    for (const char* cover : {"R1", "R2", "R3", "R4"})
        EXPECT_EQ(text(cover), "5") << cover;
    EXPECT_EQ(cell(2, StirrupHook::Deg135), "138"); // 2 x 20 + 2 x 40 + 18
    form->userSetText("R3", "1");
    EXPECT_EQ(text("R1"), "5");
    EXPECT_EQ(text("R2"), "5");
    EXPECT_EQ(cell(2, StirrupHook::Deg135), "146"); // 2 x 24 + 2 x 40 + 18
}

TEST_F(EstribosTest, TextsThatAreNotNumbersCountAsZero)
{
    form->userSetText("Fb", "abc");
    form->userSetText("Fh", "10cm");
    EXPECT_EQ(cell(2, StirrupHook::Deg90), "32"); // 2 x 10 + 12
    form->userSetText("Fb", "25.3");
    form->userSetText("Fh", "40.1");
    form->userSetText("R1", "2.5");
    // 2 x (25.3 - 5) + 2 x (40.1 - 5) + 18 = 128.8, shown with its decimal.
    EXPECT_EQ(cell(2, StirrupHook::Deg135), "128.8"); // unrounded
}

TEST_F(EstribosTest, CoverLargerThanHalfTheSectionIsShownAsComputed)
{
    form->userSetText("Fb", "4");
    form->userSetText("Fh", "4");
    form->userSetText("R1", "4");
    EXPECT_EQ(cell(2, StirrupHook::Deg90), "-4"); // 2 x (-4) + 2 x (-4) + 12
    // -16 plus the 18 allowance gives 2. A negative sum is shown as is, not clamped.
    EXPECT_EQ(cell(2, StirrupHook::Deg135), "2");
}

TEST_F(EstribosTest, NuevoEmptiesTheInputsCerrarCloses)
{
    for (const char* input : {"Fb", "Fh", "R1"})
        form->userSetText(input, "9");
    form->userClick("Nuevo");
    // Every input listed by inputs() must be empty, not only the three that were typed.
    for (const QString& input : Estribos::inputs())
        EXPECT_TRUE(text(input.toLatin1().constData()).isEmpty()) << input.toStdString();
    EXPECT_EQ(column(StirrupHook::Deg135), QStringList({"18", "22", "24", "28", "40", "46", "54"}));
    EXPECT_EQ(text("Nuevo"), "&Nuevo");
    form->userClick("Cerrar");
    EXPECT_EQ(session.host->find("Estribos"), nullptr);
}

TEST_F(EstribosTest, CoverButtonOpensTheCoverSheet)
{
    form->userClick("RecubrimientoMinimo");
    EXPECT_NE(session.host->find("ConcretoV"), nullptr);
    // The label beside the button keeps its own text after the sheet opens.
    EXPECT_EQ(text("RecubrimientoMinimoTexto"), "Recubrimiento Minimo");
}

TEST(EstribosGeometry, SizeAndPlace)
{
    // 7875 twips divided by 15 per pixel is the 525 pixels the view test expects.
    EXPECT_EQ(Estribos::Geometry.width, 7875);
    EXPECT_EQ(Estribos::Geometry.height, 4605);
    EXPECT_EQ(Estribos::Geometry.aboveCentre, 1000);
    EXPECT_EQ(Estribos::Geometry.widthPixels(), 525);
}
