// The bar list editor's designed view on its model: the stock and mesh grids,
// the user's hook lengths and the picture strip are driven through their
// widgets (mouse on buttons and pictures, keyboard in cell editors) and the
// results are read from the model and the database. Runs with a widget
// application on the offscreen platform; with CV_VIEW_SHOTS set to a folder
// the editor is also saved there as pictures for a look by eye.
#include "barlist/Form3.h"
#include "data/Database.h"
#include "support/TestFolder.h"
#include "ui/Form3View.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "app/AllForms.h"

using namespace cv;

namespace {
class EditorView : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        db().exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        db().exec("Insert Into Items (Tipo,Codigo,Nombre,Unidad,PesoUnitario,Calidad,Longitud,Ancho,Mostrar) Values "
                  "('PS','9000002','SEPARADOR PRUEBA','UND',0.333,'',Null,Null,-1)");
        editor = qobject_cast<Form3*>(session.host->open("Form3"));
        ASSERT_NE(editor, nullptr);
        editor->userPick("FCliente", "Constructora Sol");
        editor->userPick("FObra", "Torre Norte");
        editor->userSetText("FLista", "L1");
        view.reset(createForm3View(*editor));
        view->resize(1240, 760);
        view->show();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    void TearDown() override
    {
        EXPECT_TRUE(session.dialogs.failures().isEmpty()) << session.dialogs.failures().join('\n').toStdString();
        EXPECT_EQ(session.dialogs.pending(), 0);
    }
    const Database& db() { return session.context.mainDb; }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = db().exec(sql);
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            out << fields.join('|');
        }
        return out;
    }
    template <typename T> T* widget(const char* name)
    {
        auto* w = view->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void press(const char* button) { QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton); }
    // Opens the cell's editor, types the text and presses Enter, as the user does.
    void type(QTableView* grid, int row, int column, const QString& text)
    {
        grid->setFocus();
        const QModelIndex index = grid->model()->index(row - 1, column - 1);
        grid->setCurrentIndex(index);
        grid->edit(index);
        QWidget* cellEditor = QApplication::focusWidget();
        ASSERT_NE(cellEditor, nullptr);
        ASSERT_NE(cellEditor, grid) << "no cell editor at " << row << "," << column;
        if (auto* line = qobject_cast<QLineEdit*>(cellEditor))
            line->selectAll();
        QTest::keyClicks(cellEditor, text);
        QTest::keyClick(cellEditor, Qt::Key_Return);
        // The delegate commits what was typed on the next turn of the event loop.
        QCoreApplication::processEvents();
    }
    void clickCell(QTableView* grid, int row, int column)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, column - 1));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void keepShot(const char* name)
    {
        const QByteArray folder = qgetenv("CV_VIEW_SHOTS");
        if (!folder.isEmpty())
            view->grab().save(QString::fromLocal8Bit(folder) + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
    }

    test::TestFolder folder;
    test::TestSession session{folder};
    Form3* editor = nullptr;
    std::unique_ptr<QWidget> view;
};
} // namespace

TEST_F(EditorView, EveryGridOfTheEditorHasItsTable)
{
    for (const auto& control : editor->controls())
        if (control->kind() == ControlKind::Grid)
            EXPECT_NE(view->findChild<QTableView*>(control->name()), nullptr) << control->name().toStdString();
    EXPECT_NE(view->findChild<QWidget*>("Mallas1"), nullptr);
    EXPECT_TRUE(widget<QTableView>("FigurasKorvel")->isVisible());
    EXPECT_FALSE(widget<QTableView>("AStock")->isVisible());
    EXPECT_FALSE(widget<QTableView>("MGanchoP")->isVisible());
    // The working columns stay out of sight.
    EXPECT_TRUE(widget<QTableView>("AStock")->isColumnHidden(StockGrid::Work - 1));
    EXPECT_TRUE(widget<QTableView>("Mallas")->isColumnHidden(MeshGrid::Work - 1));
    for (int column = 5; column <= 8; ++column)
        EXPECT_TRUE(widget<QTableView>("FigurasKorvel")->isColumnHidden(column - 1));
}

TEST_F(EditorView, AStockRowTypedInTheGridIsSaved)
{
    press("Command3");
    auto* stock = widget<QTableView>("AStock");
    EXPECT_TRUE(stock->isVisible());
    EXPECT_FALSE(widget<QTableView>("Lista")->isVisible());
    EXPECT_EQ(widget<QPushButton>("Command3")->text(), "Figurado");
    EXPECT_EQ(stock->model()->headerData(3, Qt::Horizontal).toString(), "Cantidad");

    type(stock, 1, StockGrid::Code, "9000002");
    EXPECT_EQ(editor->cellText("AStock", 1, StockGrid::Description), "SEPARADOR PRUEBA");
    type(stock, 1, StockGrid::Quantity, "7");
    EXPECT_EQ(editor->cellText("AStock", 1, StockGrid::LineWeight), "2.331");
    // The grid shows weights with two decimals at most.
    EXPECT_EQ(stock->model()->index(0, StockGrid::LineWeight - 1).data().toString(), "2.33");
    keepShot("Form3-stock");

    press("Grabar");
    EXPECT_EQ(rows("Select Marca, Cantidad, PesoT From ListaD Where Tipo='PS'"), QStringList({"9000002|7|2.331"}));
}

TEST_F(EditorView, AMeshRowTypedInTheGridIsSaved)
{
    const QString code = db().scalar("Select Codigo From Items Where Tipo='MA' And Mostrar=-1 Order By Codigo").toString();
    ASSERT_FALSE(code.isEmpty());
    press("Command5");
    auto* mesh = widget<QTableView>("Mallas");
    EXPECT_TRUE(mesh->isVisible());
    EXPECT_FALSE(widget<QTableView>("Lista")->isVisible());
    EXPECT_FALSE(widget<QWidget>("Mallas1")->isVisible());

    type(mesh, 1, MeshGrid::Code, code);
    EXPECT_TRUE(editor->cellText("Mallas", 1, MeshGrid::Description).startsWith(code + "    "));
    type(mesh, 1, MeshGrid::Quantity, "3");
    EXPECT_FALSE(editor->cellText("Mallas", 1, MeshGrid::LineWeight).isEmpty());

    press("Grabar");
    EXPECT_EQ(rows("Select Marca, Cantidad From ListaD Where Tipo='MA'"), QStringList({code + "|3"}));
}

TEST_F(EditorView, TheStandardMeshShowsItsReferenceHelp)
{
    editor->userSetText("FElemento", "Malla Estandar");
    editor->userPick("FElemento", "Malla Estandar");
    EXPECT_TRUE(widget<QTableView>("Mallas")->isVisible());
    EXPECT_TRUE(widget<QWidget>("Mallas1")->isVisible());
    // The help sits under the grid, not over it.
    auto* help = widget<QWidget>("Mallas1");
    auto* mesh = widget<QTableView>("Mallas");
    EXPECT_GE(help->mapTo(view.get(), QPoint(0, 0)).y(), mesh->mapTo(view.get(), QPoint(0, mesh->height())).y());
    keepShot("Form3-mesh");
}

TEST_F(EditorView, TheHookGridOpensAndStoresTheTypedLengths)
{
    auto* hooks = widget<QTableView>("MGanchoP");
    EXPECT_FALSE(hooks->isVisible());
    press("Command18");
    EXPECT_TRUE(hooks->isVisible());
    ASSERT_EQ(hooks->model()->rowCount(), 10);
    int line = 0;
    for (int r = 1; r <= 10; ++r)
        if (editor->cellText("MGanchoP", r, 1) == "4")
            line = r;
    ASSERT_GT(line, 0);
    type(hooks, line, 2, "25");
    keepShot("Form3-hooks");
    press("Command18");
    EXPECT_FALSE(hooks->isVisible());
    EXPECT_EQ(rows("Select Diametro, Medida From GanchoP"), QStringList({"4|25"}));

    // Opening it again shows what is stored.
    press("Command18");
    EXPECT_EQ(hooks->model()->index(line - 1, 1).data().toString(), "25");
}

TEST_F(EditorView, AClickedPictureSetsTheShapeOfTheActiveRow)
{
    editor->userSetText("FElemento", "Viga");
    auto* strip = widget<QTableView>("FigurasKorvel");
    ASSERT_EQ(editor->strip().codeAt(2, 1), "101");

    session.dialogs.answerMessage(Answer::Ok, "Debe seleccionar el Diametro para seleccionar la figura");
    clickCell(strip, 1, 2);
    EXPECT_EQ(session.dialogs.messages().size(), 1u);
    EXPECT_TRUE(editor->cellText("Lista", 1, BarGrid::ShapeCode).isEmpty());

    type(widget<QTableView>("Lista"), 1, BarGrid::Diameter, "4");
    ASSERT_EQ(editor->cellText("Lista", 1, BarGrid::Diameter), "4");
    clickCell(strip, 1, 2);
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::ShapeCode), "101");
    EXPECT_GT(editor->dims().lineCount(), 0);
    EXPECT_TRUE(widget<QTableView>("Medidas")->isVisible());
    keepShot("Form3-bars");
    // The dimension grid waits with the focus for the straight part (given
    // once the click's handling is over).
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), widget<QTableView>("Medidas"));
    // Leaving it with a 0 would remind of the value when the view closes;
    // the row is given up instead.
    editor->dims().clear();
}
