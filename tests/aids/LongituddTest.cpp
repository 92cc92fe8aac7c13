/*
 * Drives the Longitudd window as a user would and reads its results. The user picks a bar in
 * FDiametro, a concrete in the Longitudd list, and top or bottom bar with FSi(0) and FSi(1). The
 * output controls named by LapLengths::outputNames fill only once both a bar and a concrete are
 * chosen. Each later pick recalculates, in whichever order the picks come. Each test gets a fresh
 * window from the fixture; results and nothingShown read every output control.
 */
#include "aids/LapLengths.h"
#include "aids/Longitudd.h"
#include "support/TestFolder.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace cv;

namespace {
// These must match the list items character for character, since a pick is made by item text.
const QString concrete21 = "    3.000         21.0          210";
const QString concrete245 = "    3.500         24.5          245";

class LongituddTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // qobject_cast gives null if the opened form is not a Longitudd, and the assertion then
        // stops the test before form is used.
        form = qobject_cast<Longitudd*>(session.host->open("Longitudd"));
        ASSERT_NE(form, nullptr);
    }
    QString text(const QString& name) const { return form->control(name).text(); }
    QHash<QString, QString> results() const
    {
        QHash<QString, QString> shown;
        for (const QString& name : LapLengths::outputNames())
            shown.insert(name, text(name));
        return shown;
    }
    // True only when every output control is empty.
    bool nothingShown() const
    {
        for (const QString& name : LapLengths::outputNames())
            if (!text(name).isEmpty())
                return false;
        return true;
    }

    // Declared before session, so it is built first and destroyed after the session that is built
    // from it.
    test::TestFolder folder{false};
    test::TestSession session{folder, false};
    Longitudd* form = nullptr;
};
} // namespace

// The window opens with the top-bar choice checked, fy 420 shown, and no concrete, so FMPA and
// every result stay empty.
TEST_F(LongituddTest, OpensWithBothListsFilledTopBarAndNoResults)
{
    EXPECT_EQ(form->caption(), "Longitud de Desarrollo y Traslapos de Barras Corrugadas  VK-60   fy  60.000 p.s.i.");
    EXPECT_EQ(form->control("FDiametro").items(), QStringList({"2", "3", "4", "5", "6", "7", "8", "10"}));
    EXPECT_EQ(form->control("Longitudd").items(),
              QStringList({concrete21, concrete245, "    4.500         31.5          315", "    5.000         35.0          350"}));
    EXPECT_TRUE(form->control("FSi(0)").checked());
    EXPECT_FALSE(form->control("FSi(1)").checked());
    EXPECT_EQ(text("FKG"), "420");
    EXPECT_TRUE(text("FMPA").isEmpty());
    EXPECT_TRUE(nothingShown());
}

// Bar and top-bar choice alone calculate nothing. The concrete pick fills FMPA and FKG1 and every
// result, which are the figures of the bar 4, 21 MPa, top-bar case.
TEST_F(LongituddTest, BarBeforeConcreteShowsNothingUntilTheConcreteIsChosen)
{
    form->userPick("FDiametro", "4");
    EXPECT_TRUE(nothingShown());
    form->userCheck("FSi(0)", true);
    EXPECT_TRUE(nothingShown());
    form->userPick("Longitudd", concrete21);
    EXPECT_EQ(text("FMPA"), "21");
    EXPECT_EQ(text("FKG1"), "210");
    const auto shown = results();
    EXPECT_EQ(shown.value("FSeparacion"), "25");
    EXPECT_EQ(shown.value("FRecubrimiento"), "13");
    EXPECT_EQ(shown.value("Label1(21)"), "291");
    EXPECT_EQ(shown.value("Label1(25)"), "291");
    EXPECT_EQ(shown.value("Label1(22)"), "726");
    EXPECT_EQ(shown.value("Label1(26)"), "277");
    EXPECT_EQ(shown.value("Label1(27)"), "300");
    EXPECT_EQ(shown.value("Label1(28)"), "750");
    EXPECT_EQ(shown.value("Label1(29)"), "300");
    EXPECT_EQ(shown.value("Label1(30)"), "300");
    EXPECT_EQ(shown.value("Label1(41)"), "373");
    EXPECT_EQ(shown.value("Label1(42)"), "726");
    EXPECT_EQ(shown.value("Label1(44)"), "944");
    EXPECT_EQ(shown.value("Label1(45)"), "350");
    EXPECT_EQ(shown.value("Label1(46)"), "750");
    EXPECT_EQ(shown.value("Label1(48)"), "950");
}

// Choosing the concrete first shows its values but no results, and the later bar pick triggers the
// calculation. The bar 2 pick shows the 200, 150 and 300 mm minimums.
TEST_F(LongituddTest, ConcreteBeforeBarCalculatesOnTheBarClick)
{
    form->userPick("Longitudd", concrete245);
    EXPECT_EQ(text("FMPA"), "24.5");
    EXPECT_EQ(text("FKG1"), "245");
    EXPECT_TRUE(nothingShown());
    form->userPick("FDiametro", "5");
    form->userCheck("FSi(1)", true);
    EXPECT_EQ(text("Label1(41)"), "467");
    EXPECT_EQ(text("Label1(45)"), "450");
    EXPECT_EQ(text("Label1(44)"), "841");
    form->userPick("FDiametro", "2");
    EXPECT_EQ(text("Label1(21)"), "200");
    EXPECT_EQ(text("Label1(26)"), "150");
    EXPECT_EQ(text("Label1(41)"), "300");
}

// Checking FSi(1) unchecks FSi(0). Only the six tension-based outputs differ between top and
// bottom, and checking FSi(0) again brings back exactly the top-bar figures.
TEST_F(LongituddTest, TopBarChangesOnlyTheTensionValuesAndTheirLaps)
{
    form->userPick("FDiametro", "4");
    form->userPick("Longitudd", concrete21);
    const auto top = results();
    form->userCheck("FSi(1)", true);
    EXPECT_FALSE(form->control("FSi(0)").checked());
    const auto bottom = results();
    const QStringList changing = {"Label1(22)", "Label1(28)", "Label1(42)", "Label1(44)", "Label1(46)", "Label1(48)"};
    for (const QString& name : LapLengths::outputNames()) {
        if (changing.contains(name))
            EXPECT_NE(top.value(name), bottom.value(name)) << name.toStdString();
        else
            EXPECT_EQ(top.value(name), bottom.value(name)) << name.toStdString();
    }
    EXPECT_EQ(bottom.value("Label1(22)"), "559");
    EXPECT_EQ(bottom.value("Label1(28)"), "550");
    EXPECT_EQ(bottom.value("Label1(44)"), "727");
    EXPECT_EQ(bottom.value("Label1(48)"), "750");
    form->userCheck("FSi(0)", true);
    EXPECT_EQ(results(), top);
}

TEST_F(LongituddTest, ClassBCompressionCellsStayEmptyAndShaded)
{
    form->userPick("FDiametro", "10");
    form->userPick("Longitudd", concrete21);
    EXPECT_EQ(text("Label1(44)"), "2951");
    // These two cells are not among the outputs: they keep no text but carry a back colour.
    for (const char* name : {"Label1(43)", "Label1(47)"}) {
        EXPECT_TRUE(text(name).isEmpty());
        EXPECT_TRUE(form->control(name).backColor().isValid());
    }
}

// The title, lap type and note texts are fixed. Cerrar takes the window off the host, so find no
// longer returns it.
TEST_F(LongituddTest, StaticTablesAndNotes)
{
    EXPECT_EQ(text("TituloDesarrollo"), "L O N G I T U D    D E    D E S A R R O L L O     l   - mm - NSR-10- C.12");
    EXPECT_EQ(text("TituloTraslapos"), "T R A S L A P O S  - mm-   NSR-10- C.12");
    const QString types = text("TiposTraslapos");
    EXPECT_TRUE(types.startsWith("T I P O S   D E    T R A S L A P O S - NSR-10- C.12\n"));
    EXPECT_TRUE(types.contains("Mayor o igual a 2 | CLASE  A | CLASE  B"));
    EXPECT_TRUE(types.contains("Menor que 2 | CLASE  B | CLASE  B"));
    const QString notes = text("Notas");
    EXPECT_TRUE(notes.contains("C.7.6.1  y  C.7.7 del código NSR-10\n"));
    EXPECT_TRUE(notes.endsWith("la relación:\nAs requerido / As colocado"));
    form->userClick("Cerrar");
    EXPECT_EQ(session.host->find("Longitudd"), nullptr);
}
