// The stock and mesh buttons leave the bar grid: whatever the user typed or
// changed there is offered for saving first.
#include "EditorFixture.h"

using namespace cv;

namespace {
const QString SaveBars = "Si no graba el elemento que esta digitando la digitacion se perdera. Desea Grabar los cambios";

class ModeSwitch : public test::EditorFixture {};
} // namespace

// Rows typed with the mark language off keep the starting mark "1" in row 1.
TEST_F(ModeSwitch, BarsTypedWithoutMarksAreOfferedForSaving)
{
    for (const char* button : {"Command3", "Command5"}) {
        SCOPED_TRACE(button);
        db().exec("Delete From ListaD");
        chooseSite();
        typeList("L1");
        editor->userCheck("FMarca", false);
        typeBar(1, "4", "300", "2");
        typeBar(2, "5", "200", "1");
        ASSERT_EQ(cell(1, BarGrid::Mark), "1");
        expect(Answer::Yes, SaveBars);
        editor->userClick(button);
        EXPECT_EQ(db().scalar("Select count(*) From ListaD Where Elemento='Viga' And Tipo='FI'").toInt(), 2);
        editor->userClick(button); // back to bars: the grid there is empty, nothing to ask
    }
}

TEST_F(ModeSwitch, AChangedStoredElementIsOfferedForSaving)
{
    chooseSite();
    typeList("L1");
    editor->userCheck("FMarca", false);
    typeBar(1, "4", "300", "2");
    editor->userClick("Grabar");
    ASSERT_EQ(db().scalar("Select Marca From ListaD").toString(), "1");

    editor->userPick("FLista", "L1");
    editor->userPick("ElementosD", "Viga  1");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "7");
    expect(Answer::Yes, SaveBars);
    editor->userClick("Command3");
    EXPECT_EQ(db().scalar("Select Cantidad From ListaD Where Tipo='FI'").toInt(), 7);
}

TEST_F(ModeSwitch, AnEmptiedGridAsksNothing)
{
    chooseSite();
    typeList("L1");
    ASSERT_EQ(cell(1, BarGrid::Mark), "1");
    editor->userClick("Command5");
    EXPECT_EQ(shown("FElemento"), "Malla Estandar");
}

// Each mode hands the keyboard to where its next entry is typed.
TEST_F(ModeSwitch, EachModeSendsTheFocusToWhereItsEntriesAreTyped)
{
    chooseSite();
    typeList("L1");
    struct Case {
        const char* button;
        const char* grid;
    };
    for (const Case& c : {Case{"Command3", "AStock"}, Case{"Command5", "Mallas"}}) {
        SCOPED_TRACE(c.grid);
        editor->userClick(c.button);
        EXPECT_EQ(editor->focusedControl(), c.grid);
        const Sheet& grid = QString(c.grid) == "AStock" ? editor->stock().sheet() : editor->mesh().sheet();
        EXPECT_EQ(grid.activeColumn(), 1);
        EXPECT_EQ(grid.activeRow(), 1);
        editor->userClick(c.button);
        EXPECT_EQ(editor->focusedControl(), "ElementosD");
    }
}
