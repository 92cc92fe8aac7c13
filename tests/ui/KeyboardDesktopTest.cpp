// The bar list editor worked by keyboard alone: Tab moves between a grid's
// cells, Ctrl+Tab and Ctrl+Shift+Tab take the focus out of the grid to the
// window's other controls, and moving through the shape column by keys does
// not throw the shape picker over the grid.
#include "EditorDesktopFixture.h"

#include "barlist/BarGrid.h"
#include "barlist/Form3.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace cv;

namespace {

class KeyboardDesktop : public cv::test::EditorDesktopFixture {
protected:
    void SetUp() override
    {
        EditorDesktopFixture::SetUp();
        if (HasFatalFailure())
            return;
        picker = desk.widget("Form3", "PickerFrame");
        ASSERT_TRUE(picker);
        desk.chooseEditorHeader(*editor);
    }

    bool inside(const QWidget* control) const
    {
        QWidget* now = desk.focused();
        return now && (now == control || control->isAncestorOf(now));
    }
    // The grid's cursor on (row, column), put there by a click.
    void cursorTo(QTableView* grid, int row, int column) { desk.clickCell(grid, row, column); }
    int column(const QTableView* grid) const { return grid->currentIndex().column() + 1; }

    QWidget* picker = nullptr;
};

} // namespace

TEST_F(KeyboardDesktop, TabMovesAlongTheGridAndCtrlTabLeavesItBothWays)
{
    cursorTo(bars, 1, BarGrid::Mark);
    desk.key(Qt::Key_Tab);
    EXPECT_TRUE(inside(bars));
    EXPECT_EQ(column(bars), BarGrid::CompanyMark);
    desk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(inside(bars));
    EXPECT_EQ(column(bars), BarGrid::Mark);

    // Forward: the next control in tab order, the dimension grid beside it.
    desk.key(Qt::Key_Tab, Qt::ControlModifier);
    auto* dims = desk.widget<QTableView>("Form3", "Medidas");
    EXPECT_TRUE(inside(dims)) << (desk.focused() ? desk.focused()->objectName().toStdString() : "nothing");
    EXPECT_EQ(column(bars), BarGrid::Mark) << "the key left the grid without moving its cursor";

    // Out of the dimension grid too, on to the list of saved elements.
    desk.key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(inside(desk.widget<QListWidget>("Form3", "ElementosD")));

    // Backward from the bar grid: the header box before it.
    desk.focus(bars);
    desk.key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(inside(desk.widget<QCheckBox>("Form3", "FMarca")));
}

TEST_F(KeyboardDesktop, CtrlTabFromAnOpenCellKeepsWhatWasTyped)
{
    cursorTo(bars, 1, BarGrid::Diameter);
    desk.type("4");
    ASSERT_NE(desk.focused(), bars) << "typing opens the cell's editor";
    desk.key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(inside(desk.widget("Form3", "Medidas")));
    EXPECT_EQ(editor->bars().text(BarGrid::Diameter, 1), "4");
}

TEST_F(KeyboardDesktop, EveryGridOfTheEditorLetsCtrlTabOut)
{
    for (const char* name : {"Medidas", "FigurasKorvel"}) {
        auto* grid = desk.widget<QTableView>("Form3", name);
        ASSERT_TRUE(grid && grid->isVisible()) << name;
        desk.focus(grid);
        desk.key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_FALSE(inside(grid)) << name;
        desk.focus(grid);
        desk.key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(inside(grid)) << name;
    }
    // The stock grid takes the bar grid's place.
    desk.click(desk.widget("Form3", "Command3"));
    auto* stock = desk.widget<QTableView>("Form3", "AStock");
    ASSERT_TRUE(stock->isVisible());
    cursorTo(stock, 1, 1);
    desk.key(Qt::Key_Tab);
    EXPECT_TRUE(inside(stock));
    desk.key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(inside(stock));
}

// A tester clicked the element weight, which takes no focus, and pressed Tab:
// the bar grid still had it and moved from the length into the shape column.
TEST_F(KeyboardDesktop, KeysPassingThroughTheShapeColumnLeaveThePickerClosed)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int from;
    };
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, BarGrid::Length},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, BarGrid::Pieces},
        {"Right", Qt::Key_Right, Qt::NoModifier, BarGrid::Length},
        {"Left", Qt::Key_Left, Qt::NoModifier, BarGrid::Pieces},
    };
    for (const Case& c : cases) {
        cursorTo(bars, 2, c.from);
        ASSERT_FALSE(picker->isVisible()) << c.what;
        desk.click(desk.widget<QLabel>("Form3", "FPesoE"));
        desk.key(c.key, c.modifiers);
        EXPECT_EQ(column(bars), BarGrid::ShapeName) << c.what;
        EXPECT_FALSE(picker->isVisible()) << c.what;
    }

    // Out of an open cell: what was typed is kept, the picker stays shut.
    cursorTo(bars, 1, BarGrid::Pieces);
    desk.type("2");
    ASSERT_NE(desk.focused(), bars) << "typing opens the cell's editor";
    desk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editor->bars().text(BarGrid::Pieces, 1), "2");
    EXPECT_EQ(column(bars), BarGrid::ShapeName);
    EXPECT_FALSE(picker->isVisible());

    // A click on the shape column opens it, as its tip says; so does Enter
    // going on to the shape after a typed diameter.
    cursorTo(bars, 3, BarGrid::Length);
    cursorTo(bars, 3, BarGrid::ShapeName);
    EXPECT_TRUE(picker->isVisible());
    desk.dialogs.answerMessage(Answer::Yes, "No ha seleccionado figura, desea que la fila se borre");
    desk.click(picker->findChild<QWidget*>("Salir"));
    ASSERT_FALSE(picker->isVisible());
    cursorTo(bars, 2, BarGrid::Diameter);
    desk.type("4");
    desk.key(Qt::Key_Return);
    EXPECT_EQ(column(bars), BarGrid::ShapeName);
    EXPECT_TRUE(picker->isVisible());
}


TEST_F(KeyboardDesktop, AnOpenPickerComesNextAfterTheGridAndSpaceChoosesAShape)
{
    cursorTo(bars, 1, BarGrid::Diameter);
    desk.type("4");
    desk.key(Qt::Key_Return);
    ASSERT_TRUE(picker->isVisible());
    desk.key(Qt::Key_Tab, Qt::ControlModifier);
    auto* slot = qobject_cast<QToolButton*>(desk.focused());
    ASSERT_NE(slot, nullptr) << (desk.focused() ? desk.focused()->objectName().toStdString() : "nothing");
    EXPECT_TRUE(picker->isAncestorOf(slot));
    desk.key(Qt::Key_Tab);
    ASSERT_TRUE(picker->isAncestorOf(desk.focused()));
    const QString chosen = desk.focused()->toolTip();
    desk.key(Qt::Key_Space);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(editor->bars().text(BarGrid::ShapeName, 1), chosen);
    EXPECT_FALSE(editor->bars().text(BarGrid::ShapeCode, 1).isEmpty());
}
