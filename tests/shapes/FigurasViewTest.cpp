// The shape editor's designed view on its model: the user types a shape
// into the segment grid, presses picture buttons, zooms and scrolls, and
// the canvas shows the sketch while the model and the database follow.
// With CV_VIEW_SHOTS set to a folder the view is also saved there.
#include "FigurasTestSupport.h"
#include "shapes/ChainButtons.h"
#include "shapes/SketchRenderer.h"
#include "ui/FigurasView.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogs.h"
#include "ui/QtHost.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <memory>

#include "app/AllForms.h"

using namespace cv;

namespace {

// Counts the paint events a widget receives: grab() paints on its own, so
// only this shows that the canvas repaints when the sketch changes.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

class FigurasView : public test::FigurasFixture {
protected:
    // Opens the window and its view, and chooses the client in its box as a user does.
    void openView(const QString& client = "Constructora Sol")
    {
        openFiguras();
        view.reset(createFigurasView(*figuras));
        view->show();
        view->activateWindow();
        QApplication::setActiveWindow(view.get());
        QApplication::processEvents();
        if (client.isEmpty())
            return;
        auto* clients = widget<QComboBox>("FCliente");
        clients->setFocus();
        for (int step = 0; step < clients->count() && clients->currentText() != client; ++step)
            QTest::keyClick(clients, Qt::Key_Down);
        ASSERT_EQ(clients->currentText(), client);
    }

    template <typename W> W* widget(const QString& name)
    {
        auto* found = view->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    QTableView* grid() { return widget<QTableView>("FGrafica"); }
    QImage canvas() { return widget<QWidget>("FiguraP")->grab().toImage(); }

    // Types into a cell with the keyboard: the first key opens the cell's
    // editor, Enter commits it.
    void typeIntoCell(int row, int column, const QString& text)
    {
        QTableView* table = grid();
        table->setFocus();
        table->setCurrentIndex(table->model()->index(row - 1, column - 1));
        QTest::keyClick(table, text.at(0).toLatin1());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor && table->isAncestorOf(editor)) << "no editor opened in row " << row << ", column " << column;
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor's commit is queued behind the key, and the value's write behind the commit.
        QApplication::processEvents();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A square U of 30, 150 and 30 cm, typed cell by cell.
    void typeSquareU()
    {
        const struct {
            int row, column;
            const char* text;
        } cells[] = {{1, 3, "V"}, {1, 1, "30"}, {2, 1, "90"}, {3, 3, "H"}, {3, 1, "150"},
                     {4, 1, "90"}, {5, 3, "VA"}, {5, 1, "30"}};
        for (const auto& cell : cells)
            typeIntoCell(cell.row, cell.column, cell.text);
    }

    // Whether every straight line of the sketch shows in the sketch colour
    // on the canvas at its middle.
    ::testing::AssertionResult linesShowOn(const QImage& image)
    {
        const SketchDrawing& drawing = figuras->drawing();
        if (drawing.lines.isEmpty())
            return ::testing::AssertionFailure() << "nothing drawn";
        const QPoint scroll = figuras->sketch().scrollPixels();
        for (const QLineF& line : drawing.lines) {
            const QPointF middle = drawing.toPixels(line.center()) - QPointF(scroll);
            const QPoint pixel(int(std::floor(middle.x())), int(std::floor(middle.y())));
            if (!image.rect().contains(pixel))
                continue;
            const QColor colour = image.pixelColor(pixel);
            const QColor expected = SketchRenderer::sketchColour();
            if (std::abs(colour.red() - expected.red()) > 30 || std::abs(colour.green() - expected.green()) > 30
                || std::abs(colour.blue() - expected.blue()) > 30)
                return ::testing::AssertionFailure() << "pixel " << pixel.x() << "," << pixel.y() << " is "
                                                     << colour.name().toStdString();
        }
        return ::testing::AssertionSuccess();
    }

    QStringList stored()
    {
        QStringList rows;
        QSqlQuery query = db().exec("Select Fila, Medida, Tipo, Direccion, Nombre From FigurasP Order By Fila");
        while (query.next())
            rows << QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                query.value(3).toString(), query.value(4).toString()}
                        .join('|');
        return rows;
    }

    void keepShot(const char* name)
    {
        const QByteArray folder = qgetenv("CV_VIEW_SHOTS");
        if (!folder.isEmpty())
            view->grab().save(QString::fromLocal8Bit(folder) + u'/' + QString::fromLatin1(name) + ".png");
    }

    std::unique_ptr<QWidget> view;
};

} // namespace

TEST_F(FigurasView, EveryControlHasItsWidgetAndTheWindowFitsTheScreen)
{
    openView("");
    for (const auto& control : figuras->controls()) {
        auto* shown = view->findChild<QWidget*>(control->name());
        ASSERT_NE(shown, nullptr) << control->name().toStdString();
        EXPECT_EQ(shown->isVisibleTo(view.get()), control->visible()) << control->name().toStdString();
    }
    for (const char* hidden : {"Cod", "CodF", "VZoom"})
        EXPECT_FALSE(widget<QWidget>(hidden)->isVisibleTo(view.get())) << hidden;
    EXPECT_FALSE(widget<QPushButton>("Seleccionar")->isEnabled());
    EXPECT_EQ(widget<QWidget>("FiguraP")->size(), QSize(369, 319));
    EXPECT_TRUE(widget<QScrollBar>("HScroll1") && widget<QScrollBar>("VScroll1"));
    EXPECT_GE(view->width(), 778);
    EXPECT_GE(view->height(), 527);
    EXPECT_LE(view->width(), 1260);
    EXPECT_LE(view->height(), 960);
    EXPECT_EQ(figuras->control("FCliente").items(), QStringList({"Constructora Sol", "Obras Luna"}));
    EXPECT_EQ(widget<QComboBox>("FCliente")->count(), 2);

    // The chain buttons are pictures that say what they do in their tool tips.
    for (const ChainButton& button : chainButtons()) {
        auto* tool = widget<QToolButton>(button.name);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->toolTip(), button.caption);
        EXPECT_FALSE(tool->icon().isNull()) << button.name.toStdString();
    }
    keepShot("Figuras-empty");
}

TEST_F(FigurasView, ASquareUTypedIntoTheGridIsDrawnTotalledAndSaved)
{
    openView();
    EXPECT_EQ(text("Cod"), "900");
    const QImage blank = canvas();

    typeSquareU();
    const QStringList typed[] = {{"30", "cm", "V"}, {"90", "Grados", ""}, {"150", "cm", "H"}, {"90", "Grados", ""},
                                 {"30", "cm", "VA"}};
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ((QStringList{value(row), unit(row), code(row)}), typed[row - 1]) << row;
    EXPECT_EQ(widget<QLabel>("LTotal")->text(), "Longitud Total 210");
    EXPECT_EQ(figuras->drawing().lines.size(), 3);
    const QImage drawn = canvas();
    EXPECT_NE(drawn, blank);
    EXPECT_TRUE(linesShowOn(drawn));
    EXPECT_FALSE(linesShowOn(blank));
    keepShot("Figuras-U");

    // The name is typed into its box; saving stores the five rows under it.
    QLineEdit* name = widget<QComboBox>("FiguraNombre")->lineEdit();
    name->setFocus();
    QTest::keyClicks(name, "Marco U");
    expect(Answer::Ok, "La Figura se ha Creado");
    QTest::mouseClick(widget<QPushButton>("Grabar"), Qt::LeftButton);
    EXPECT_EQ(stored(), QStringList({"1|30|cm|V|Marco U", "2|90|Grados||Marco U", "3|150|cm|H|Marco U",
                                     "4|90|Grados||Marco U", "5|30|cm|VA|Marco U"}));
    EXPECT_EQ(db().scalar("Select Count(*) From FigurasP Where Empresa='900' And Codigo='1'").toInt(), 5);

    // "Nuevo" empties grid and canvas; choosing the name loads and draws it again.
    QTest::mouseClick(widget<QPushButton>("Nuevo"), Qt::LeftButton);
    EXPECT_EQ(value(1), "");
    EXPECT_EQ(canvas(), blank);
    auto* names = widget<QComboBox>("FiguraNombre");
    ASSERT_EQ(names->count(), 1);
    names->setFocus();
    QTest::keyClick(names, Qt::Key_Down);
    EXPECT_EQ(value(3), "150");
    EXPECT_EQ(canvas(), drawn);
}

TEST_F(FigurasView, AChainButtonAndRemovingTheLastDimensionRedrawTheCanvas)
{
    openView();
    const QImage blank = canvas();
    auto* paints = new PaintCounter(widget<QWidget>("FiguraP"));
    answer("100");
    QTest::mouseClick(widget<QToolButton>("LineaDerecha"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_GT(paints->count, 0);
    EXPECT_EQ(value(1), "100");
    EXPECT_EQ(code(1), "H");
    const QImage oneLeg = canvas();
    EXPECT_NE(oneLeg, blank);
    EXPECT_TRUE(linesShowOn(oneLeg));

    // The grid shows what the button wrote.
    EXPECT_EQ(grid()->model()->index(0, 0).data().toString(), "100");

    const int before = paints->count;
    QTest::mouseClick(widget<QPushButton>("EliminarCota"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_GT(paints->count, before);
    EXPECT_EQ(value(1), "");
    EXPECT_EQ(canvas(), blank);
}

// A too-long total is reported in a real message box while the user is
// still in the cell: answering it must leave the cell's value and the window
// whole, and the warning comes once.
TEST_F(FigurasView, TheTooLongWarningAfterTypingInACellIsAnsweredOnce)
{
    openView();
    QtDialogs boxes(view.get());
    session.context.dialogs = &boxes;
    int shown = 0;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&shown] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ++shown;
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answerer.start(20);
    typeIntoCell(1, 1, "1300");
    QTest::qWait(200);
    answerer.stop();
    session.context.dialogs = &session.dialogs;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(value(1), "1300");
    EXPECT_EQ(widget<QLabel>("LTotal")->text(), "Longitud Total 1300");
    EXPECT_EQ(grid()->model()->index(0, 0).data().toString(), "1300");
}

TEST_F(FigurasView, ZoomGrowsTheDrawingAndTheScrollBarsMoveIt)
{
    openView();
    typeSquareU();
    auto* horizontal = widget<QScrollBar>("HScroll1");
    auto* vertical = widget<QScrollBar>("VScroll1");
    EXPECT_EQ(horizontal->maximum(), 0);
    const QImage before = canvas();
    const SketchDrawing unzoomed = figuras->drawing();
    const auto firstLegOnScreen = [](const SketchDrawing& d) {
        return QLineF(d.toPixels(d.lines.value(0).p1()), d.toPixels(d.lines.value(0).p2())).length();
    };

    QTest::mouseClick(widget<QPushButton>("ZoomMas"), Qt::LeftButton);
    EXPECT_EQ(text("VZoom"), "2");
    // The drawing grows with the canvas: the same leg is longer on screen.
    EXPECT_GT(firstLegOnScreen(figuras->drawing()), firstLegOnScreen(unzoomed) * 1.05);
    const QImage grown = canvas();
    EXPECT_NE(grown, before);
    EXPECT_TRUE(linesShowOn(grown));
    EXPECT_EQ(horizontal->maximum(), figuras->sketch().horizontalMaximum());
    EXPECT_GT(horizontal->maximum(), 0);
    EXPECT_GT(vertical->maximum(), 0);

    // Page steps of 300 twips with the keyboard move the canvas left and up.
    horizontal->setFocus();
    QTest::keyClick(horizontal, Qt::Key_PageDown);
    vertical->setFocus();
    QTest::keyClick(vertical, Qt::Key_PageDown);
    EXPECT_EQ(text("HScroll1"), "300");
    EXPECT_EQ(text("VScroll1"), "300");
    EXPECT_EQ(figuras->sketch().scrollPixels(), QPoint(20, 20));
    const QImage scrolled = canvas();
    EXPECT_NE(scrolled, grown);
    EXPECT_TRUE(linesShowOn(scrolled));

    // "Zoom -" brings the canvas back: nothing left to scroll.
    QTest::mouseClick(widget<QPushButton>("ZoomMenos"), Qt::LeftButton);
    EXPECT_EQ(text("VZoom"), "1");
    EXPECT_EQ(horizontal->maximum(), 0);
    EXPECT_EQ(horizontal->value(), 0);
    EXPECT_EQ(text("HScroll1"), "0");
    // ... and once more does nothing at the first step.
    QTest::mouseClick(widget<QPushButton>("ZoomMenos"), Qt::LeftButton);
    EXPECT_EQ(text("VZoom"), "1");
}

TEST_F(FigurasView, TheDesktopOpensTheDesignedView)
{
    MainWindow main;
    main.resize(1280, 1000);
    main.show();
    QtHost host(session.context, main);
    session.context.host = &host;
    ASSERT_NE(host.open("Figuras"), nullptr);
    QMdiSubWindow* sub = main.area()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(sub->widget()->findChild<QTableView*>("FGrafica"), nullptr);
    EXPECT_NE(sub->widget()->findChild<QWidget*>("FiguraP"), nullptr);
    EXPECT_TRUE(main.area()->viewport()->rect().contains(sub->geometry()));
    EXPECT_EQ(sub->windowTitle(), "Graficador Korvel Ulmec");
    session.context.host = session.host.get();
}
