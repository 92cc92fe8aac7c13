// The bar list editor driven as a person drives it: typed marks, the
// dimension grid, the header boxes, with real message boxes taking the focus.
#include "DesktopSession.h"

#include "barlist/BarGrid.h"
#include "barlist/DimensionGrid.h"
#include "barlist/Form3.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace cv;
using cv::test::DesktopSession;

namespace {

class EditorDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        db().exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        editor = qobject_cast<Form3*>(desk.open("Form3"));
        ASSERT_NE(editor, nullptr);
        bars = desk.widget<QTableView>("Form3", "Lista");
        dims = desk.widget<QTableView>("Form3", "Medidas");
        ASSERT_NE(bars, nullptr);
        ASSERT_NE(dims, nullptr);
    }
    void TearDown() override
    {
        EXPECT_TRUE(desk.dialogs.failures().isEmpty()) << desk.dialogs.failures().join('\n').toStdString();
        EXPECT_TRUE(desk.dialogs.unexpected().isEmpty()) << desk.dialogs.unexpected().join('\n').toStdString();
        EXPECT_EQ(desk.dialogs.nestedBoxes(), 0);
    }
    const Database& db() { return desk.context.mainDb; }

    // Client, site, list and element through the header boxes.
    void chooseHeader(const QString& list = "Losa 1", const QString& element = "Viga")
    {
        editor->userPick("FCliente", "Constructora Sol");
        editor->userPick("FObra", "Torre Norte");
        desk.focus(desk.widget("Form3", "FLista"));
        desk.type(list);
        desk.key(Qt::Key_Return);
        desk.focus(desk.widget("Form3", "FElemento"));
        desk.type(element);
        desk.key(Qt::Key_Return);
    }
    QModelIndex dimsCurrent() const { return dims->currentIndex(); }
    QString shown() const { return desk.dialogs.messageTexts().join(" | "); }

    DesktopSession desk;
    Form3* editor = nullptr;
    QTableView* bars = nullptr;
    QTableView* dims = nullptr;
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
