// The bar list editor driven as a person drives it: typed marks, the
// dimension grid, the header boxes, with real message boxes taking the focus.
#include "EditorDesktopFixture.h"

#include "barlist/BarGrid.h"
#include "barlist/DimensionGrid.h"
#include "barlist/ItemGrids.h"
#include "grid/Sheet.h"
#include "barlist/Form3.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace cv;
using cv::test::DesktopSession;

namespace {

class EditorDesktop : public cv::test::EditorDesktopFixture {
protected:
    // Client, site, list and element through the header boxes.
    void chooseHeader(const QString& list = "Losa 1", const QString& element = "Viga")
    {
        desk.chooseEditorHeader(*editor, list, element);
    }
    QModelIndex dimsCurrent() const { return dims->currentIndex(); }
    QString shown() const { return desk.dialogs.messageTexts().join(" | "); }
};

} // namespace

TEST_F(EditorDesktop, AStirrupMarkOpensItsDimensionsAndTheTypedValueStays)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Mark, "3140E");

    // The dimension grid has the focus on the value cell of the first line still at 0.
    ASSERT_GE(editor->dims().lineCount(), 3);
    EXPECT_TRUE(dims->isAncestorOf(desk.focused()) || desk.focused() == dims);
    const int eLine = editor->dims().firstLineWithoutValue();
    ASSERT_GT(eLine, 0);
    EXPECT_EQ(dimsCurrent().row() + 1, eLine);
    EXPECT_EQ(dimsCurrent().column() + 1, DimensionGrid::Value);

    desk.type("15");
    desk.key(Qt::Key_Return);
    EXPECT_FALSE(shown().contains("Recuerde que no se deben dejar valores en 0")) << shown().toStdString();
    EXPECT_EQ(editor->bars().text(BarGrid::valueColumn(eLine), 1), "15");

    // The row is finished: the pieces are asked for in the bar grid.
    EXPECT_TRUE(bars == desk.focused() || bars->isAncestorOf(desk.focused()));
    EXPECT_EQ(bars->currentIndex().column() + 1, BarGrid::Pieces);
    desk.type("4");
    desk.key(Qt::Key_Return);
    desk.click(desk.widget<QPushButton>("Form3", "Grabar"));
    EXPECT_EQ(desk.rows("Select Marca, Cantidad, L3 From ListaD Where Tipo='FI'"), QStringList({"3140E|4|15"}));
}

TEST_F(EditorDesktop, APickedShapeTakesEveryDimensionTypedInTurn)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Diameter, "4");
    // Column 5 of a row without a shape opens the picker.
    desk.clickCell(bars, 1, BarGrid::ShapeName);
    QWidget* picker = desk.widget("Form3", "PickerFrame");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    // It opens beside the grid: the cell whose shape is being chosen stays in sight.
    const QRect cell = bars->visualRect(bars->model()->index(0, BarGrid::ShapeName - 1));
    const QRect cellInWindow(bars->viewport()->mapTo(picker->parentWidget(), cell.topLeft()), cell.size());
    EXPECT_FALSE(picker->geometry().intersects(cellInWindow));
    QToolButton* zBar = nullptr;
    for (auto* button : picker->findChildren<QToolButton*>())
        if (button->text() == "Barra en Z")
            zBar = button;
    ASSERT_NE(zBar, nullptr);
    desk.click(zBar);
    EXPECT_FALSE(picker->isVisible());
    ASSERT_EQ(editor->dims().lineCount(), 3);
    EXPECT_TRUE(dims->isAncestorOf(desk.focused()) || desk.focused() == dims);
    EXPECT_EQ(dimsCurrent().row() + 1, 1);

    // Each Enter takes the cursor down to the next value.
    for (const char* value : {"30", "200", "30"}) {
        desk.type(value);
        desk.key(Qt::Key_Return);
    }
    EXPECT_EQ(bars->currentIndex().column() + 1, BarGrid::Pieces);
    desk.type("2");
    desk.key(Qt::Key_Return);
    desk.click(desk.widget<QPushButton>("Form3", "Grabar"));
    EXPECT_EQ(desk.rows("Select Figura, Longitud, L1, L2, L3, Cantidad From ListaD Where Tipo='FI'"),
              QStringList({"207|260|30|200|30|2"}));
}

TEST_F(EditorDesktop, AChangedDimensionIsKeptAndLeavingTheGridChecksTheMark)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Mark, "5600L");
    ASSERT_EQ(editor->dims().lineCount(), 2);
    EXPECT_EQ(editor->dims().value(2), "575");

    desk.dialogs.answerMessage(Answer::Ok, "La Marca del Usuario no corresponde con los datos digitados. La Figura se "
                                           "producirá según los datos y Marca Korvel");
    desk.typeCell(dims, 2, DimensionGrid::Value, "500");
    EXPECT_EQ(editor->dims().value(2), "500");
    EXPECT_EQ(editor->bars().text(BarGrid::valueColumn(2), 1), "500");
    EXPECT_EQ(editor->bars().text(BarGrid::Length, 1), "525");
    // Leaving the grid for the bar grid runs the checks once.
    desk.clickCell(bars, 1, BarGrid::Pieces);
    EXPECT_EQ(desk.dialogs.pending(), 0);
    EXPECT_EQ(desk.dialogs.messageTexts().count(desk.dialogs.messageTexts().value(0)), 1);
}

TEST_F(EditorDesktop, LeavingTheDimensionGridWithAZeroOnlyReminds)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Mark, "3140E");
    ASSERT_TRUE(dims->isAncestorOf(desk.focused()) || desk.focused() == dims);
    // Opening the cell editor is not leaving; typing a digit keeps it.
    desk.type("1");
    EXPECT_TRUE(desk.dialogs.messageTexts().isEmpty()) << shown().toStdString();
    desk.key(Qt::Key_Escape);
    desk.dialogs.answerMessage(Answer::Ok, "Recuerde que no se deben dejar valores en 0");
    desk.focus(desk.widget("Form3", "FPlano"));
    EXPECT_EQ(desk.dialogs.pending(), 0);
    EXPECT_EQ(editor->bars().text(BarGrid::Mark, 1), "3140E");
}

TEST_F(EditorDesktop, AQuantityAboveTenKeepsTheTypedRows)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Mark, "4300L");
    desk.typeCell(bars, 1, BarGrid::Pieces, "3");
    desk.typeCell(bars, 2, BarGrid::Mark, "5600L");
    desk.typeCell(bars, 2, BarGrid::Pieces, "2");
    ASSERT_EQ(editor->bars().text(BarGrid::Mark, 2), "5600L");

    auto* quantity = desk.widget<QLineEdit>("Form3", "FCantidad");
    desk.focus(quantity);
    quantity->selectAll();
    desk.type("12");
    desk.dialogs.answerMessage(Answer::Ok, "Está seguro de querer multiplicar por 12 Los Items en la Cartavarra");
    desk.key(Qt::Key_Tab);
    EXPECT_EQ(desk.dialogs.pending(), 0);
    EXPECT_EQ(quantity->text(), "12");
    EXPECT_EQ(editor->bars().text(BarGrid::Mark, 1), "4300L");
    EXPECT_EQ(editor->bars().text(BarGrid::Mark, 2), "5600L");
    EXPECT_EQ(editor->bars().text(BarGrid::Total, 2), "24");
}

TEST_F(EditorDesktop, TheSavedElementListTakesTheFocusWithoutLoadingAnything)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Mark, "4300L");
    desk.typeCell(bars, 1, BarGrid::Pieces, "3");
    desk.click(desk.widget<QPushButton>("Form3", "Grabar"));
    desk.typeCell(bars, 2, BarGrid::Mark, "5600L");
    ASSERT_GE(editor->control("ElementosD").items().size(), 1);

    // Tabbing or clicking into the list is not choosing its first entry.
    desk.widget("Form3", "ElementosD")->setFocus(Qt::TabFocusReason);
    desk.settle();
    EXPECT_EQ(editor->bars().text(BarGrid::Mark, 2), "5600L");
}

TEST_F(EditorDesktop, GrabarByItsShortcutSavesTheValueStillInTheCellEditor)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Mark, "4300L");
    desk.typeCell(bars, 1, BarGrid::Pieces, "3");
    // A new count typed over the old one, its cell editor still open, and
    // Alt+G pressed at once: what is saved is what the person sees.
    desk.clickCell(bars, 1, BarGrid::Pieces);
    desk.type("7");
    ASSERT_NE(desk.focused(), bars);
    desk.key(Qt::Key_G, Qt::AltModifier);
    QTest::qWait(300); // the button's click follows its shortcut after a moment
    desk.settle();
    EXPECT_EQ(desk.rows("Select Marca, Cantidad From ListaD Where Tipo='FI'"), QStringList({"4300L|7"}));
}

TEST_F(EditorDesktop, ClosingTheMainWindowAsksToSaveTheEditorsRows)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Mark, "4300L");
    desk.typeCell(bars, 1, BarGrid::Pieces, "3");

    // Cancel: the program stays, the rows too.
    desk.dialogs.answerMessage(Answer::Cancel, "Desea Guardar los Cambios efectuados en Viga  1");
    EXPECT_FALSE(desk.mainWindow->close());
    desk.settle();
    EXPECT_EQ(desk.dialogs.pending(), 0);
    EXPECT_EQ(editor->bars().text(BarGrid::Mark, 1), "4300L");

    // Yes: the rows are saved before the program ends.
    desk.dialogs.answerMessage(Answer::Yes, "Desea Guardar los Cambios efectuados en Viga  1");
    EXPECT_TRUE(desk.mainWindow->close());
    desk.settle();
    EXPECT_EQ(desk.dialogs.pending(), 0);
    EXPECT_EQ(desk.rows("Select Marca, Cantidad From ListaD Where Tipo='FI'"), QStringList({"4300L|3"}));
}

TEST_F(EditorDesktop, TabbingOutOfASiteWithoutSectorsSkipsTheHiddenSectorBox)
{
    // The sector box is shown until a site says it has no sectors; Tab out of
    // the site name lands on it just as leaving the site hides it.
    desk.focus(desk.widget("Form3", "FCliente"));
    desk.type("Constructora Sol");
    desk.key(Qt::Key_Tab);
    desk.type("Torre Norte");
    desk.key(Qt::Key_Tab);
    EXPECT_EQ(editor->control("FCObra").text(), "2");
    EXPECT_FALSE(editor->control("FFRente").visible());
    EXPECT_TRUE(desk.dialogs.messageTexts().isEmpty()) << shown().toStdString();
    EXPECT_NE(desk.focused(), desk.widget("Form3", "FFRente"));
    desk.type("L9");
    EXPECT_EQ(editor->control("FLista").text(), "L9");
}

TEST_F(EditorDesktop, AStoredListsNameTypedInTheListBoxOpensIt)
{
    chooseHeader("L1");
    desk.typeCell(bars, 1, BarGrid::Mark, "4300L");
    desk.typeCell(bars, 1, BarGrid::Pieces, "3");
    desk.click(desk.widget<QPushButton>("Form3", "Grabar"));
    ASSERT_EQ(desk.rows("Select Marca From ListaD Where Lista='L1'"), QStringList({"4300L"})) << shown().toStdString();

    chooseHeader("L2", "Losa");
    ASSERT_TRUE(editor->control("ElementosD").items().isEmpty());
    desk.focus(desk.widget("Form3", "FLista"));
    desk.key(Qt::Key_A, Qt::ControlModifier);
    desk.type("L1");
    desk.key(Qt::Key_Tab);
    EXPECT_EQ(editor->control("ElementosD").items(), QStringList{"Viga  1"});
}

// A box shown while a cell's value is written (the cell editor still open
// underneath, the value committed by Enter) used to end the program: the box
// took the focus, the editor was closed and deleted under the commit.
TEST_F(EditorDesktop, BoxesRaisedByATypedCellAreAnsweredWithoutLosingTheProgram)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Mark, "4600L");
    desk.key(Qt::Key_Right);
    desk.type("4");
    desk.key(Qt::Key_Return);

    desk.dialogs.answerMessage(Answer::Yes, "Esta Marca ya existe en la fila numero 1 desea que el sistema la sume la Cantidad");
    desk.typeCell(bars, 2, BarGrid::Mark, "4600L");
    desk.key(Qt::Key_Right);
    desk.type("2");
    desk.key(Qt::Key_Return);
    EXPECT_EQ(editor->bars().text(BarGrid::Pieces, 1), "6");
    EXPECT_EQ(editor->control("FPesoE").text(), "36"); // 6 × 5.964 kg

    desk.typeCell(bars, 2, BarGrid::Mark, "1300L"); // not a diameter: an OK box
    EXPECT_TRUE(shown().contains("El Diametro 1 No es un diametro valido")) << shown().toStdString();
    desk.typeCell(bars, 2, BarGrid::Mark, "5300L");
    desk.key(Qt::Key_Right);
    desk.type("1");
    desk.key(Qt::Key_Return);
    // A bar longer than 12 m: its questions, answered Sí.
    for (int i = 0; i < 4; ++i)
        desk.dialogs.answerMessage(Answer::Yes);
    desk.typeCell(bars, 3, BarGrid::Mark, "41300R");
    desk.key(Qt::Key_Right);
    desk.type("2");
    desk.key(Qt::Key_Return);
    desk.click(desk.widget<QPushButton>("Form3", "Grabar"));
    EXPECT_EQ(desk.rows("Select Marca, Cantidad From ListaD Where Tipo='FI' Order By Fila"),
              QStringList({"4600L|6", "5300L|1", "41300R|2"}));
}

TEST_F(EditorDesktop, OneClickOnASavedElementLoadsIt)
{
    chooseHeader("L1", "Viga");
    desk.typeCell(bars, 1, BarGrid::Mark, "4300L");
    desk.typeCell(bars, 1, BarGrid::Pieces, "3");
    desk.click(desk.widget<QPushButton>("Form3", "Grabar"));
    desk.focus(desk.widget("Form3", "FElemento"));
    desk.key(Qt::Key_A, Qt::ControlModifier);
    desk.type("Losa");
    desk.key(Qt::Key_Return);
    desk.typeCell(bars, 1, BarGrid::Mark, "5600L");
    desk.typeCell(bars, 1, BarGrid::Pieces, "2");
    desk.click(desk.widget<QPushButton>("Form3", "Grabar"));
    ASSERT_EQ(editor->control("FElemento").text(), "Losa");

    auto* saved = desk.widget<QListWidget>("Form3", "ElementosD");
    const auto found = saved->findItems("Viga  1", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(saved->viewport(), Qt::LeftButton, {}, saved->visualItemRect(found.first()).center());
    desk.settle();
    EXPECT_EQ(editor->control("FElemento").text(), "Viga");
    EXPECT_EQ(editor->bars().text(BarGrid::Mark, 1), "4300L");
}

// A new list starts where its first mark is typed: row 1, mark column, in
// view, however far right the grid was scrolled for the list before.
TEST_F(EditorDesktop, ANewListBringsTheBarGridBackToItsFirstCell)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Mark, "4300L");
    desk.typeCell(bars, 1, BarGrid::Pieces, "3");
    // The person goes back to the first mark and scrolls with the bars to
    // look at the far columns and rows.
    desk.clickCell(bars, 1, BarGrid::Mark);
    bars->horizontalScrollBar()->setValue(bars->horizontalScrollBar()->maximum());
    bars->verticalScrollBar()->setValue(bars->verticalScrollBar()->maximum());
    desk.settle();
    ASSERT_GT(bars->horizontalScrollBar()->value(), 0);

    desk.dialogs.answerMessage(Answer::No); // the rows typed are not kept
    desk.click(desk.widget<QPushButton>("Form3", "Nuevo"));
    auto* newList = desk.widget<QAbstractButton>("LimpiarF", "NuevaCartilla");
    ASSERT_NE(newList, nullptr);
    desk.click(newList);
    desk.settle();

    EXPECT_EQ(bars->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(bars->verticalScrollBar()->value(), 0);
    EXPECT_EQ(bars->currentIndex().row(), 0);
    EXPECT_EQ(bars->currentIndex().column() + 1, BarGrid::Mark);
    EXPECT_FALSE(bars->visualRect(bars->currentIndex()).isEmpty());
    EXPECT_TRUE(bars->viewport()->rect().contains(bars->visualRect(bars->currentIndex()).topLeft()));
}

// The stock and mesh buttons open their grid ready for the first code typed;
// the way back to bars gives the focus to the saved-element list.
TEST_F(EditorDesktop, TheStockAndMeshGridsTakeTheFocusWhenShown)
{
    chooseHeader();
    struct Case {
        const char* button;
        const char* grid;
    };
    for (const Case& c : {Case{"Command3", "AStock"}, Case{"Command5", "Mallas"}}) {
        SCOPED_TRACE(c.grid);
        auto* button = desk.widget<QPushButton>("Form3", c.button);
        desk.click(button);
        auto* grid = desk.widget<QTableView>("Form3", c.grid);
        ASSERT_TRUE(grid->isVisible());
        EXPECT_TRUE(grid == desk.focused() || grid->isAncestorOf(desk.focused()));
        EXPECT_EQ(grid->currentIndex().row(), 0);
        EXPECT_EQ(grid->currentIndex().column(), 0);

        desk.click(button); // back to bars
        EXPECT_EQ(desk.focused(), desk.widget("Form3", "ElementosD"));
    }
}

// The stock and mesh grids show their catalogue descriptions whole.
TEST_F(EditorDesktop, StockAndMeshDescriptionsAreShownWhole)
{
    chooseHeader();
    struct Case {
        const char* button;
        const char* grid;
        int description;
    };
    for (const Case& c : {Case{"Command3", "AStock", StockGrid::Description}, Case{"Command5", "Mallas", MeshGrid::Description}}) {
        SCOPED_TRACE(c.grid);
        const Sheet& sheet = *editor->gridSheet(c.grid);
        QStringList descriptions = sheet.comboItems(c.description);
        ASSERT_FALSE(descriptions.isEmpty());
        auto* grid = desk.widget<QTableView>("Form3", c.grid);
        desk.click(desk.widget<QPushButton>("Form3", c.button));
        int widest = 0;
        for (const QString& text : descriptions)
            widest = std::max(widest, grid->fontMetrics().horizontalAdvance(text));
        EXPECT_GE(grid->columnWidth(c.description - 1), widest) << descriptions.first().toStdString();
        desk.click(desk.widget<QPushButton>("Form3", c.button));
    }
}

namespace {
// Pixels of `view` painted in its palette's selection colour.
int selectionPixels(QTableView* view)
{
    const QImage image = view->viewport()->grab().toImage();
    const QRgb highlight = view->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == highlight;
    return count;
}
} // namespace

// A mark that gives the whole bar leaves the keys on its shape's name, in the
// bar grid, and only that cell looks active: the dimension grid beside it
// shows no selected cell and its value taken from the mark does not look like one.
TEST_F(EditorDesktop, AfterAWholeMarkOnlyTheCellWithTheKeysLooksActive)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Mark, "4300L");
    ASSERT_EQ(editor->dims().lineCount(), 2);
    ASSERT_FALSE(editor->dims().firstLineWithoutValue());
    const QString shapeName = editor->bars().text(BarGrid::ShapeName, 1);
    ASSERT_FALSE(shapeName.isEmpty());

    EXPECT_TRUE(bars == desk.focused() || bars->isAncestorOf(desk.focused()));
    EXPECT_EQ(bars->currentIndex().row() + 1, 1);
    EXPECT_EQ(bars->currentIndex().column() + 1, BarGrid::ShapeName);
    EXPECT_GT(selectionPixels(bars), 0);
    EXPECT_EQ(selectionPixels(dims), 0);
    EXPECT_GT(editor->dims().sheet().backColor(DimensionGrid::Value, 1).lightness(), 150);

    // On to the pieces, and the row is done.
    desk.key(Qt::Key_Right);
    desk.type("3");
    desk.key(Qt::Key_Return);
    EXPECT_EQ(editor->bars().text(BarGrid::Pieces, 1), "3");
    EXPECT_EQ(editor->bars().text(BarGrid::ShapeName, 1), shapeName);
    desk.click(desk.widget<QPushButton>("Form3", "Grabar"));
    EXPECT_EQ(desk.rows("Select Marca, Cantidad, NFigura From ListaD Where Tipo='FI'"),
              QStringList({"4300L|3|" + shapeName}));
}

// Typing over a cell chosen from a list replaces its text, as on any cell:
// a number typed on a shape's name is not appended to the name.
TEST_F(EditorDesktop, TypingOverAListCellReplacesItsText)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Mark, "4300L");
    ASSERT_EQ(bars->currentIndex().column() + 1, BarGrid::ShapeName);
    desk.type("Barra recta");
    desk.key(Qt::Key_Return);
    EXPECT_EQ(editor->bars().text(BarGrid::ShapeName, 1), "Barra recta");
    EXPECT_EQ(editor->bars().text(BarGrid::ShapeCode, 1), "000");
}

// A grid the keyboard has left keeps its cursor cell but does not show it
// as selected: the cell the person clicked is the one that looks active.
TEST_F(EditorDesktop, TheGridTheKeyboardLeftShowsNoSelectedCell)
{
    chooseHeader();
    desk.typeCell(bars, 1, BarGrid::Mark, "3140E");
    ASSERT_TRUE(dims == desk.focused() || dims->isAncestorOf(desk.focused()));
    EXPECT_GT(selectionPixels(dims), 0);

    desk.dialogs.answerMessage(Answer::Ok, "Recuerde que no se deben dejar valores en 0");
    desk.clickCell(bars, 1, BarGrid::Pieces);
    ASSERT_TRUE(bars == desk.focused() || bars->isAncestorOf(desk.focused()));
    EXPECT_EQ(selectionPixels(dims), 0);
    EXPECT_GT(selectionPixels(bars), 0);
}

namespace {
// The fill the bar grid shows behind a cell, as the person sees it (#rrggbb).
std::string shownFill(const QTableView* grid, int row, int column)
{
    return grid->model()->index(row - 1, column - 1).data(Qt::BackgroundRole).value<QBrush>().color().name().toStdString();
}

const std::string White = "#ffffff";
const std::string LeftRowGrey = "#f0f0f0"; // the row the keyboard left for the dimension grid
const std::string TransportCyan = "#80ffff";
const std::string FabricationYellow = "#ffff80";
const QString LongBarQuestion = "La máxima longitud comercial de la barra No. 4 es 12 m.\n\nSi necesita mayor longitud debe "
                                "consultar con Korvel Ulmec.\n\nDesea dejar esta medida mayor a 12m";
const QString TransportQuestion = "Más de 12 m. tiene problemas para el transporte. \n\nDesea dejar  esta medida mayor de 12 m.\n\n";

// A row flagged the way a person flags it: a straight bar over 12 m kept,
// which is a fabrication and a transport problem.
void flagRow(DesktopSession& desk, QTableView* bars, int row)
{
    desk.dialogs.answerMessage(Answer::Yes, LongBarQuestion);
    desk.dialogs.answerMessage(Answer::Yes, TransportQuestion);
    desk.typeCell(bars, row, BarGrid::Mark, "41300R");
}

struct NewMarkCase {
    const char* mark;
    bool keepsLength; // a length over 12 m, kept when asked
    const char* fabrication;
    const char* transport;
    std::string fill;
};

class MarkOverFlaggedRowDesktop : public EditorDesktop, public ::testing::WithParamInterface<NewMarkCase> {};
} // namespace

// A valid mark typed over a flagged row is a new bar: the row shows that
// bar's flags and colour at once, though its dimensions are still to be
// typed (the limits run only then), not the old bar's.
TEST_P(MarkOverFlaggedRowDesktop, TheRowShowsTheNewBarsFlags)
{
    const NewMarkCase& c = GetParam();
    chooseHeader();
    flagRow(desk, bars, 1);
    ASSERT_EQ(editor->bars().text(BarGrid::FabricationFlag, 1), "2");
    ASSERT_EQ(editor->bars().text(BarGrid::TransportFlag, 1), "3");
    ASSERT_EQ(shownFill(bars, 1, BarGrid::Mark), FabricationYellow);

    if (c.keepsLength)
        desk.dialogs.answerMessage(Answer::Yes, LongBarQuestion);
    desk.typeCell(bars, 1, BarGrid::Mark, c.mark);
    EXPECT_EQ(editor->bars().text(BarGrid::Mark, 1), c.mark);
    EXPECT_FALSE(editor->bars().text(BarGrid::ShapeCode, 1).isEmpty());
    EXPECT_EQ(editor->bars().text(BarGrid::CodeFlag, 1), "");
    EXPECT_EQ(editor->bars().text(BarGrid::FabricationFlag, 1), c.fabrication);
    EXPECT_EQ(editor->bars().text(BarGrid::TransportFlag, 1), c.transport);
    for (int column : {int(BarGrid::Mark), int(BarGrid::Diameter), int(BarGrid::LineWeight)})
        EXPECT_EQ(shownFill(bars, 1, column), c.fill) << column;
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkOverFlaggedRowDesktop,
                         ::testing::Values(NewMarkCase{"4300LL", false, "", "", LeftRowGrey},       // a hooked bar, one leg to type
                                           NewMarkCase{"3100E", false, "", "", LeftRowGrey},        // a stirrup, two legs to type
                                           NewMarkCase{"41300LL", true, "", "3", TransportCyan}), // its own length kept
                         [](const auto& info) { return std::string(info.param.mark); });

// What Grabar stores is what the grid shows: the new bar, finished in the
// dimension grid, without the old bar's flags; a bar that has the problems
// keeps them.
TEST_F(EditorDesktop, TheSavedRowsCarryTheFlagsOfTheirOwnBars)
{
    chooseHeader();
    flagRow(desk, bars, 1);
    desk.typeCell(bars, 1, BarGrid::Mark, "4300LL");
    const int missing = editor->dims().firstLineWithoutValue();
    ASSERT_EQ(missing, 3);
    desk.typeCell(dims, missing, DimensionGrid::Value, "20");
    ASSERT_TRUE(bars == desk.focused() || bars->isAncestorOf(desk.focused())) << shown().toStdString();
    desk.typeCell(bars, 1, BarGrid::Pieces, "2");
    EXPECT_EQ(shownFill(bars, 1, BarGrid::Mark), White);
    flagRow(desk, bars, 2);
    desk.typeCell(bars, 2, BarGrid::Pieces, "1");
    desk.click(desk.widget<QPushButton>("Form3", "Grabar"));
    EXPECT_EQ(desk.rows("Select Marca, Coalesce(Codigo, 0), Coalesce(Fabricacion, 0), Coalesce(Transporte, 0) "
                        "From ListaD Where Tipo='FI' Order By Fila"),
              QStringList({"4300LL|0|0|0", "41300R|0|2|3"}));
}

namespace {
class SavedElementKeyDesktop : public EditorDesktop, public ::testing::WithParamInterface<Qt::Key> {};
} // namespace

// The saved elements' list reached with the keyboard: Enter or Space on the
// entry it highlights as it takes the focus loads that element, as a click does.
TEST_P(SavedElementKeyDesktop, EnterOrSpaceOnTheHighlightedElementLoadsIt)
{
    chooseHeader("Losa 1", "Viga");
    desk.typeCell(bars, 1, BarGrid::Mark, "4300L");
    desk.typeCell(bars, 1, BarGrid::Pieces, "3");
    desk.click(desk.widget<QPushButton>("Form3", "Grabar"));
    ASSERT_EQ(editor->control("ElementosD").items(), QStringList({"Viga  1"}));

    auto* element = desk.widget<QComboBox>("Form3", "FElemento");
    desk.focus(element);
    element->lineEdit()->selectAll();
    desk.type("Columna");
    desk.key(Qt::Key_Return);
    ASSERT_EQ(editor->bars().text(BarGrid::Mark, 1), "1");

    auto* saved = desk.widget<QListWidget>("Form3", "ElementosD");
    saved->setFocus(Qt::TabFocusReason);
    desk.settle();
    ASSERT_EQ(saved->currentRow(), 0);
    ASSERT_EQ(editor->bars().text(BarGrid::Mark, 1), "1"); // the focus alone loads nothing
    desk.key(GetParam());
    EXPECT_EQ(editor->control("FElemento").text(), "Viga");
    EXPECT_EQ(editor->bars().text(BarGrid::Mark, 1), "4300L");
    EXPECT_EQ(editor->bars().text(BarGrid::Pieces, 1), "3");
    EXPECT_TRUE(desk.dialogs.messageTexts().isEmpty()) << shown().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keys, SavedElementKeyDesktop, ::testing::Values(Qt::Key_Return, Qt::Key_Space),
                         [](const auto& info) { return info.param == Qt::Key_Return ? "Return" : "Space"; });
