// The designed views of the report dialog and the order form, driven through
// their real widgets on the offscreen platform: elements chosen in the
// `Elementos` grid with mouse and keyboard reach the printed report, dates
// picked with the keyboard reach the stored order data. With CV_VIEW_SHOTS
// set to a folder, each view is also saved there as a picture.
#include "../exchange/ExportTestSupport.h"
#include "ReportTestSupport.h"

#include "exchange/PedidosC.h"
#include "reports/FReportes.h"
#include "ui/FReportesView.h"
#include "ui/MainWindow.h"
#include "ui/PedidosCView.h"
#include "ui/QtDialogs.h"
#include "ui/QtHost.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "app/AllForms.h"

using namespace cv;
using namespace cv::test;

namespace {
// Saves a picture only when CV_VIEW_SHOTS names a folder; the file is <folder>/<name>.png. The
// result of the save is not checked.
void keepShot(QWidget* view, const char* name)
{
    const QByteArray folder = qgetenv("CV_VIEW_SHOTS");
    if (!folder.isEmpty())
        view->grab().save(QString::fromLocal8Bit(folder) + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
}

// Every control the model shows has its widget, shown; every hidden one is hidden.
void expectWidgetsFollowVisibility(const FormModel& model, QWidget* view)
{
    // A visible control must have a widget with the same object name that is visible relative to
    // the view. A hidden control may have no widget, but one that exists must be hidden.
    for (const auto& control : model.controls()) {
        auto* widget = view->findChild<QWidget*>(control->name());
        const std::string name = control->name().toStdString();
        if (control->visible()) {
            ASSERT_NE(widget, nullptr) << name;
            EXPECT_TRUE(widget->isVisibleTo(view)) << name;
        } else if (widget) {
            EXPECT_FALSE(widget->isVisibleTo(view)) << name;
        }
    }
}

// The cell of the grid at (row, column), both from 1, as the user sees it.
QPoint cellCentre(QTableView* table, int row, int column)
{
    // Converts rows and columns counted from 1 to the model's 0-based index. visualRect is in
    // viewport coordinates, which is what clicks sent to table->viewport() need.
    return table->visualRect(table->model()->index(row - 1, column - 1)).center();
}

class ReportViewTest : public ReportTest {
protected:
    // Loads the form, opens it with the fixture's company and site names and codes and "Losa 1",
    // then shows the view and makes it the active window. The grid is looked up by its object
    // name.
    ReportViewTest()
    {
        form.load();
        form.openFrom({"Constructora <Sol> & Hijos", "C1", "Torre Norte", "5", "Losa 1"});
        view.reset(createFReportesView(form));
        view->show();
        QApplication::setActiveWindow(view.get());
        table = view->findChild<QTableView*>("Elementos");
    }

    FReportes form{session.context};
    std::unique_ptr<QWidget> view;
    QTableView* table = nullptr;
};
} // namespace

TEST_F(ReportViewTest, EveryControlHasItsWidgetAndTheGridItsElements)
{
    expectWidgetsFollowVisibility(form, view.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(view->windowTitle(), "Informes");
    EXPECT_EQ(view->findChild<QLabel*>("LLista")->text(), "Cartilla ");
    EXPECT_TRUE(view->findChild<QRadioButton*>("FVerificacion")->isChecked());
    // The view must fit a 1280 × 1024 screen, with 60 pixels of height to spare.
    EXPECT_LE(view->width(), 1280);
    EXPECT_LE(view->height(), 1024 - 60);

    // Picking the list with the keyboard fills the grid below "Todos".
    auto* lists = view->findChild<QComboBox*>("FLista");
    lists->setFocus();
    QTest::keyClick(lists, Qt::Key_Down);
    ASSERT_EQ(form.control("FLista").text(), "Losa 1");
    ASSERT_EQ(table->model()->rowCount(), 4);
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), "Todos");
    EXPECT_EQ(table->model()->index(2, 0).data().toString(), "VIGA");
    EXPECT_EQ(table->model()->index(2, 1).data().toString(), "1");
    EXPECT_EQ(table->model()->headerData(2, Qt::Horizontal).toString(), "Elegir");
    keepShot(view.get(), "FReportes");
}

TEST_F(ReportViewTest, ElementsChosenWithMouseAndKeyboardArePrintedThroughThePreview)
{
    form.userPick("FLista", "Losa 1");

    // A click chooses VIGA 1; a click on its name does not.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(table, 3, FReportes::MarkColumn));
    // The first click marks VIGA 1 in its mark column. This second click lands on COLUMNA's name,
    // and its mark must stay empty.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(table, 2, FReportes::ElementColumn));
    EXPECT_EQ(table->model()->index(2, 2).data().toString(), "1");
    EXPECT_EQ(table->model()->index(1, 2).data().toString(), "");

    // Typing 1 and Enter into VIGA 2's mark, then Space on COLUMNA's twice (on and off again).
    table->setFocus();
    table->setCurrentIndex(table->model()->index(3, 2));
    // Typing a printable key on the current cell opens that cell's line editor holding the typed
    // character.
    QTest::keyClicks(table, "1");
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "typing opens the cell's editor";
    EXPECT_EQ(editor->text(), "1");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor's commit is queued behind the key
    EXPECT_EQ(form.cellText("Elementos", 4, FReportes::MarkColumn), "1");
    table->setCurrentIndex(table->model()->index(1, 2));
    // Space toggles the current row's mark: the first press sets it to "1", the second clears it.
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(form.cellText("Elementos", 2, FReportes::MarkColumn), "1");
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(form.cellText("Elementos", 2, FReportes::MarkColumn), "");
    // The names are the list's: typing on them changes nothing.
    table->setCurrentIndex(table->model()->index(1, 0));
    // The element column does not take typed text: COLUMNA stays as the list gave it.
    QTest::keyClicks(table, "X");
    EXPECT_EQ(form.cellText("Elementos", 2, FReportes::ElementColumn), "COLUMNA");

    // The scripted dialogs record the preview instead of showing it. Only VIGA 1 and VIGA 2 are
    // marked, so COLUMNA must be absent.
    QTest::mouseClick(view->findChild<QPushButton*>("BImprimir"), Qt::LeftButton);
    ASSERT_EQ(dialogs.previews().size(), 1u);
    const PrintDocument& shown = dialogs.previews().front();
    EXPECT_EQ(shown.title, "Listado De Verificación");
    EXPECT_TRUE(shown.html.contains("Elemento VIGA 1"));
    EXPECT_TRUE(shown.html.contains("Elemento VIGA 2"));
    EXPECT_FALSE(shown.html.contains("COLUMNA"));
    // The formula ends with the chosen elements in grid order, joined exactly as selectionFormula
    // builds them.
    EXPECT_TRUE(form.lastFormula().endsWith("And (({ListaD.Elemento}='VIGA' And {ListaD.Numero}= '1') or  "
                                            "({ListaD.Elemento}='VIGA' And {ListaD.Numero}= '2'))"))
        << form.lastFormula().toStdString();
    // A depth of 0 means each busy mark opened while printing was closed again.
    EXPECT_EQ(dialogs.busyDepth(), 0);
}

TEST_F(ReportViewTest, AnotherReportChosenByItsOptionPrintsThatReport)
{
    form.userPick("FLista", "Todos");
    // Clicking FResumenDi unchecks FVerificacion. The preview's title and its PDF path under the
    // folder's Informes directory are the ones this option prints.
    QTest::mouseClick(view->findChild<QRadioButton*>("FResumenDi"), Qt::LeftButton);
    EXPECT_FALSE(view->findChild<QRadioButton*>("FVerificacion")->isChecked());
    QTest::mouseClick(view->findChild<QPushButton*>("BImprimir"), Qt::LeftButton);
    ASSERT_EQ(dialogs.previews().size(), 1u);
    EXPECT_EQ(dialogs.previews().front().title, "Listado de Distribucion");
    EXPECT_EQ(dialogs.previews().front().pdfPath, folder.file("/Informes/Distribucion.pdf"));
}

// Uses the real QtDialogs. preview() runs a modal dialog, so the checks are queued with
// singleShot(0) to run inside its event loop. They read the dialog's title, save action and
// orientation, then reject it so preview() returns.
TEST(ReportPreview, TheDesktopShowsAPrintPreviewThatCanSaveAPdf)
{
    QWidget owner;
    QtDialogs dialogs(&owner);
    const PrintDocument document{"Listado De Verificación", "<h1>Elemento VIGA 1</h1>", true, "/tmp/x/Verificacion.pdf"};
    QString title;
    bool canSave = false;
    bool landscape = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        title = preview->windowTitle();
        // The save-to-PDF action is found by its object name.
        canSave = preview->findChild<QAction*>("GuardarPdf") != nullptr;
        landscape = preview->printer()->pageLayout().orientation() == QPageLayout::Landscape;
        preview->reject();
    });
    dialogs.preview(document);
    EXPECT_EQ(title, "Listado De Verificación");
    EXPECT_TRUE(canSave);
    EXPECT_TRUE(landscape);
}

namespace {
// Order form tests run on the export fixture. The clock is set before form.load() so the date
// label and both pickers start on that day.
class OrderViewTest : public ExportTest {
protected:
    OrderViewTest()
    {
        session.context.clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(9, 30)); };
        addBar("VIGA", 1);
        form.load();
        view.reset(createPedidosCView(form));
        view->show();
        QApplication::setActiveWindow(view.get());
    }

    // Finds a child by object name. A missing one records a test failure but still returns null.
    template <typename W> W* widget(const char* name) const
    {
        W* found = view->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Focus moved to the box by the keyboard, as Tab does.
    template <typename W> W* focus(const char* name) const
    {
        W* box = widget<W>(name);
        box->setFocus(Qt::TabFocusReason);
        return box;
    }

    PedidosC form{session.context};
    std::unique_ptr<QWidget> view;
};
} // namespace

TEST_F(OrderViewTest, EveryControlHasItsWidgetAndTheDatesArePickers)
{
    expectWidgetsFollowVisibility(form, view.get());
    EXPECT_EQ(view->size(), QSize(450, 509));
    EXPECT_EQ(view->windowTitle(), "Enviar Pedidos a Korvel Ulmec");
    EXPECT_EQ(widget<QLabel>("FFecha")->text(), "10-Mar-2026");
    for (const char* name : {"FEntregaD", "FEntregaH"}) {
        auto* picker = widget<QDateEdit>(name);
        EXPECT_TRUE(picker->calendarPopup()) << name;
        EXPECT_EQ(picker->date(), QDate(2026, 3, 10)) << name;
    }
    keepShot(view.get(), "PedidosC");
}

TEST_F(OrderViewTest, OrderDataTypedAndPickedWithTheKeyboardAreStored)
{
    // Each Down picks the first entry. Choosing company and then site fills the sector box with
    // its single sector, "Unico".
    QTest::keyClick(focus<QComboBox>("FEmpresa"), Qt::Key_Down);
    QTest::keyClick(focus<QComboBox>("FObra"), Qt::Key_Down);
    EXPECT_EQ(widget<QComboBox>("FFRente")->currentText(), "Unico");
    QTest::keyClick(focus<QComboBox>("FLista"), Qt::Key_Down);
    ASSERT_EQ(form.control("FLista").text(), "Losa 1");
    // The stored order data come back into the boxes and pickers.
    EXPECT_EQ(widget<QLineEdit>("FOrdenC")->text(), "OC-7");
    EXPECT_EQ(widget<QDateEdit>("FEntregaD")->date(), QDate(2020, 1, 2));
    EXPECT_EQ(widget<QDateEdit>("FEntregaH")->date(), QDate(2020, 1, 3));

    auto* order = focus<QLineEdit>("FOrdenC");
    order->selectAll();
    QTest::keyClicks(order, "OC-100");
    QTest::keyClick(order, Qt::Key_Return); // Enter moves on to the first picker
    auto* from = widget<QDateEdit>("FEntregaD");
    EXPECT_EQ(QApplication::focusWidget(), from);
    // Day, month and year: a full part moves on to the next by itself.
    QTest::keyClicks(from, "01042026");
    EXPECT_EQ(form.control("FEntregaD").text(), "2026-04-01");
    // The other picker by its arrow keys: the day section, one up a day.
    auto* until = focus<QDateEdit>("FEntregaH");
    QTest::keyClicks(until, "14042026");
    // Home moves to the first section, the day, and Up adds one day: 14 becomes 15.
    QTest::keyClick(until, Qt::Key_Home);
    QTest::keyClick(until, Qt::Key_Up);
    EXPECT_EQ(form.control("FEntregaH").text(), "2026-04-15");
    QTest::keyClicks(focus<QPlainTextEdit>("FComentario"), "Llamar antes de entregar");

    // Answers are queued in the order Enviar asks: the weight summary, the wire question answered
    // No, the output file, then the mail message. pending() == 0 confirms each was used.
    dialogs.answerMessage(Answer::Yes); // weight summary
    dialogs.answerMessage(Answer::No, "Se ha detectado que no ha pedido Alambre Recocido en rollo, Desea pedirlo?");
    dialogs.answerFile(out());
    dialogs.answerMessage(Answer::Ok);  // the mail instruction
    QTest::mouseClick(widget<QPushButton>("Enviar"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    EXPECT_EQ(dialogs.pending(), 0);

    // The list's Lista row must hold the typed order number, both picked dates and the comment,
    // while Fecha keeps the order date already stored.
    QSqlQuery row = db.exec("Select OrdenC, Fecha, Desde, Hasta, Observaciones From Lista "
                            "Where Cliente='C1' And Obra='5' And Frente='Unico' And Lista='Losa 1'");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), "OC-100");
    EXPECT_EQ(row.value(1).toString(), "2020-01-02"); // the order date shown
    EXPECT_EQ(row.value(2).toString(), "2026-04-01");
    EXPECT_EQ(row.value(3).toString(), "2026-04-15");
    EXPECT_EQ(row.value(4).toString(), "Llamar antes de entregar");
}

// The real host opens PedidosC as an MDI subwindow that fits inside the area's viewport. With true
// as the second argument, it opens FReportes as a dialog under the main window, short enough for a
// 1024-pixel screen.
TEST(ReportViewsOnTheDesktop, TheHostShowsTheDesignedViews)
{
    TestFolder folder;
    TestSession session(folder);
    MainWindow main;
    main.resize(1280, 1024);
    main.show();
    QtHost host(session.context, main);
    session.context.host = &host;

    ASSERT_NE(host.open("PedidosC"), nullptr);
    QMdiSubWindow* sub = main.area()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(sub->widget()->findChild<QDateEdit*>("FEntregaD"), nullptr);
    EXPECT_TRUE(main.area()->viewport()->rect().contains(sub->geometry()));

    ASSERT_NE(host.open("FReportes", true), nullptr);
    auto* dialog = main.findChild<QDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->findChild<QTableView*>("Elementos"), nullptr);
    EXPECT_LE(dialog->height(), 1024 - 60);
}
