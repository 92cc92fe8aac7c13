// The aid windows' designed views, bound to their models: typing in a view
// reaches the model and the results come back to the view. Runs with a
// widget application on the offscreen platform. With CV_VIEW_SHOTS set to a
// folder, each view is also saved there as a picture for a look by eye.
#include "aids/CirculosSg.h"
#include "aids/Estribos.h"
#include "aids/Longitudd.h"
#include "barlist/Form3.h"
#include "data/Database.h"
#include "forms/AppContext.h"
#include "forms/ScriptHost.h"
#include "forms/ScriptedDialogs.h"
#include "support/TestFolder.h"
#include "ui/AidViewSupport.h"
#include "ui/EspiralesView.h"
#include "ui/EstribosView.h"
#include "ui/LongituddView.h"
#include "ui/MainWindow.h"
#include "ui/QtHost.h"
#include "ui/ReferenceSheetViews.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "app/AllForms.h"

using namespace cv;

namespace {
// Members are built in declaration order, so host is constructed from an already built context.
// The body then points context back at dialogs and host once both exist.
struct Session {
    Session()
    {
        context.dialogs = &dialogs;
        context.host = &host;
    }
    ScriptedDialogs dialogs;
    AppContext context;
    ScriptHost host{context};
};

// Pictures are written only when CV_VIEW_SHOTS is non-empty, as folder/name.png, and a failed save
// is ignored. Without the variable the tests do no file work.
void keepShot(QWidget* view, const char* name)
{
    const QByteArray folder = qgetenv("CV_VIEW_SHOTS");
    if (!folder.isEmpty())
        view->grab().save(QString::fromLocal8Bit(folder) + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
}

// A missing label yields "<missing>" rather than a crash or an empty string. It therefore fails
// any comparison, including the empty-text checks some tests make.
QString labelText(QWidget* view, const char* name)
{
    auto* label = view->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}
} // namespace

TEST(AidViews, EstribosViewFollowsTypingAndHasTheWindowsSize)
{
    Session s;
    FormModel* model = s.host.open("Estribos");
    std::unique_ptr<QWidget> view(createEstribosView(*model));
    view->show();
    // 7875 twips wide at 15 twips per pixel is 525 pixels. AboveCentreProperty carries the
    // 1000-twip upward offset as 66 pixels, the fraction dropped.
    EXPECT_EQ(view->size(), QSize(525, 307));
    EXPECT_EQ(view->property(AboveCentreProperty).toInt(), 66);
    // Real key clicks go through the widgets, so this also checks that the view forwards edits to
    // the model.
    for (const auto& [name, text] : {std::pair{"Fb", "30"}, {"Fh", "50"}, {"R1", "4"}}) {
        auto* edit = view->findChild<QLineEdit*>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    // Only R1 was typed, yet R3 reads 4, because the first cover is copied to the others.
    EXPECT_EQ(view->findChild<QLineEdit*>("R3")->text(), "4");
    EXPECT_EQ(labelText(view.get(), "E135_3"), "150");
    EXPECT_EQ(labelText(view.get(), "E90_8"), "208");
    keepShot(view.get(), "Estribos");
    // Nuevo empties the inputs. The bar 2 hook-135 result then falls back to its bare allowance of
    // 18.
    QTest::mouseClick(view->findChild<QPushButton*>("Nuevo"), Qt::LeftButton);
    EXPECT_TRUE(view->findChild<QLineEdit*>("Fb")->text().isEmpty());
    EXPECT_EQ(labelText(view.get(), "E135_2"), "18");
}

TEST(AidViews, LongituddViewShowsResultsOfTheChosenBarAndConcrete)
{
    Session s;
    FormModel* model = s.host.open("Longitudd");
    std::unique_ptr<QWidget> view(createLongituddView(*model));
    view->show();
    EXPECT_EQ(view->size(), QSize(603, 414));
    // Both lists are looked up by the model's control names, and the list of concretes shares its
    // name with the window.
    auto* bars = view->findChild<QListWidget*>("FDiametro");
    auto* concretes = view->findChild<QListWidget*>("Longitudd");
    ASSERT_TRUE(bars && concretes);
    EXPECT_EQ(bars->count(), 8);
    EXPECT_EQ(concretes->count(), 4);
    // Choosing a bar without a concrete leaves the results empty. They appear only once a row of
    // each list is current.
    bars->setCurrentRow(2);
    EXPECT_TRUE(labelText(view.get(), "Label1(21)").isEmpty());
    concretes->setCurrentRow(0);
    EXPECT_EQ(labelText(view.get(), "Label1(21)"), "291");
    EXPECT_EQ(labelText(view.get(), "Label1(44)"), "944");
    // The radio button changes the same result from 944 to 727, so the view must recompute on the
    // choice, not only on list changes.
    QTest::mouseClick(view->findChild<QRadioButton*>("FSi(1)"), Qt::LeftButton);
    EXPECT_EQ(labelText(view.get(), "Label1(44)"), "727");
    EXPECT_FALSE(view->findChild<QLabel*>("FMPA")->isVisible());
    keepShot(view.get(), "Longitudd");
}

TEST(AidViews, SheetsAndQuestionShowTheirContent)
{
    Session s;
    // Each view is destroyed at the end of its iteration by the unique_ptr, while the models stay
    // open in the host.
    for (const char* name : {"GanchoS", "ConcretoV", "CirculosSg"}) {
        FormModel* model = s.host.open(name);
        ASSERT_NE(model, nullptr) << name;
        std::unique_ptr<QWidget> view(QString(name) == "GanchoS"     ? createGanchoSView(*model)
                                      : QString(name) == "ConcretoV" ? createConcretoVView(*model)
                                                                     : createCirculosSgView(*model));
        view->show();
        keepShot(view.get(), name);
    }
    // The question model opened in the loop is still held by the host, so find returns it and a
    // fresh view can be built over it.
    FormModel* question = s.host.find("CirculosSg");
    std::unique_ptr<QWidget> view(createCirculosSgView(*question));
    EXPECT_EQ(view->findChild<QPushButton*>("Ganchos135")->text(), "Ganchos 135°");
    QTest::mouseClick(view->findChild<QPushButton*>("Ganchos135"), Qt::LeftButton);
    // A button in the view answers through the model, which stores the chosen shape code in the
    // context.
    EXPECT_EQ(s.context.circularStirrupCode, "804");
}

TEST(AidViews, DesktopHostPlacesTheAidWindowsAsDesigned)
{
    ScriptedDialogs dialogs;
    AppContext context;
    context.dialogs = &dialogs;
    MainWindow main;
    main.resize(1030, 768);
    main.show();
    // The host is built after the main window is shown, so opened aids are placed in a visible MDI
    // area of known size.
    QtHost host(context, main);
    context.host = &host;

    // Centred horizontally, 1000 twips (66 pixels) above the centre.
    ASSERT_NE(host.open("Estribos"), nullptr);
    QMdiSubWindow* sub = main.area()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    const QPoint centre = main.area()->viewport()->rect().center();
    // A tolerance of one pixel absorbs the rounding of halving odd sizes when centring.
    EXPECT_NEAR(sub->geometry().center().x(), centre.x(), 1);
    EXPECT_NEAR(sub->geometry().center().y(), centre.y() - 66, 1);
    EXPECT_EQ(sub->widget()->size(), QSize(525, 307));

    // The question is a modal dialog of fixed size whose close box answers nothing.
    std::optional<QString> used;
    // The callback only records its argument, so the test can tell "never called" from any code
    // received.
    askCircularStirrup(context, [&used](const QString& code) { used = code; });
    auto* dialog = main.findChild<QDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal() || dialog->windowModality() == Qt::ApplicationModal);
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    // Closing by the close box still calls back with 802, the shape without hooks. It leaves the
    // stored code empty, unlike a button click.
    dialog->close();
    EXPECT_EQ(used, QString("802"));
    EXPECT_TRUE(context.circularStirrupCode.isEmpty());
}

namespace {
// Every visible control of the model has a widget of its name, shown and
// lying wholly inside the view (a layout that does not fit clips nothing).
void expectEveryControlShownInside(const FormModel& model, QWidget* view)
{
    // Hidden controls are skipped. SCOPED_TRACE tags every failure with the control's name, and
    // the ASSERT returns only from this helper, so later checks in the test still run.
    for (const auto& control : model.controls()) {
        if (!control->visible())
            continue;
        SCOPED_TRACE(control->name().toStdString());
        auto* widget = view->findChild<QWidget*>(control->name());
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        // The widget's rectangle is mapped into view coordinates, so nested frames are judged
        // against the view's own rectangle.
        const QRect place(widget->mapTo(view, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(view->rect().contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x"
                                                  << place.height();
    }
}

// The bar list editor (as a model) with a list and element chosen, and the
// spiral calculator opened from its "Espirales" button.
struct SpiralSession {
    // A company row and a work row are inserted first so the editor's pickers have something to
    // choose. The list and element are then typed before Command16 opens the calculator, which is
    // found rather than opened.
    SpiralSession()
    {
        session.context.mainDb.exec(
            "Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        session.context.mainDb.exec(
            "Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        editor = qobject_cast<Form3*>(session.host->open("Form3"));
        editor->userPick("FCliente", "Constructora Sol");
        editor->userPick("FObra", "Torre Norte");
        editor->userSetText("FLista", "L1");
        editor->userSetText("FElemento", "Pilote");
        editor->userClick("Command16");
        spiral = session.host->find("Espirales");
    }
    // Declaration order matters: folder must exist before session is built from it, and both
    // before the constructor body uses the host.
    test::TestFolder folder;
    test::TestSession session{folder};
    Form3* editor = nullptr;
    FormModel* spiral = nullptr;
};
} // namespace

TEST(AidViews, EspiralesViewShowsEveryControlWithinTheDesignedSize)
{
    SpiralSession s;
    ASSERT_NE(s.spiral, nullptr);
    std::unique_ptr<QWidget> view(createEspiralesView(*s.spiral));
    view->show();
    // 7485 by 6750 twips, grown only if the captions need more; far from the screen's edge.
    EXPECT_GE(view->width(), 499);
    EXPECT_GE(view->height(), 450);
    EXPECT_LE(view->sizeHint().height(), 800);
    EXPECT_LE(view->sizeHint().width(), 1000);
    EXPECT_LE(view->height(), 800);
    // This is the check that catches a layout clipping a control off the view's edge.
    expectEveryControlShownInside(*s.spiral, view.get());
    // Captions come from the model, frames included; results are labels.
    EXPECT_EQ(view->findChild<QGroupBox*>("Frame1")->title(), "Calculo de Espirales");
    EXPECT_EQ(view->findChild<QGroupBox*>("Frame2")->title(), "Calculos");
    EXPECT_EQ(labelText(view.get(), "EspiralesSinTraslapo"), "Número de espirales sin traslapo");
    // With no inputs the total reads 0, and the bar size list starts on 3.
    EXPECT_EQ(labelText(view.get(), "Cinco"), "0");
    EXPECT_EQ(view->findChild<QComboBox*>("Combo1")->currentText(), "3");
    keepShot(view.get(), "Espirales");
}

TEST(AidViews, EspiralesTypedWithTheKeyboardAreSentToTheEditor)
{
    SpiralSession s;
    ASSERT_NE(s.spiral, nullptr);
    ASSERT_EQ(s.editor->cellText("Lista", 1, BarGrid::Mark), "1");
    std::unique_ptr<QWidget> view(createEspiralesView(*s.spiral));
    view->show();
    // The view must be the active window, or focusWidget would not follow Return key presses
    // within it.
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));

    // The worked pile: D 60, one section of 1200 at 10, lap 40, one pile.
    // Enter moves from box to box in the order of the window.
    view->findChild<QLineEdit*>("Text1")->setFocus();
    // An empty text still sends Return, which only steps over that box. The order therefore has to
    // match the window's tab order exactly.
    const std::pair<const char*, const char*> typed[] = {{"Text1", "60"}, {"Text2", "10"}, {"Text3", ""},
                                                         {"Text4", ""},   {"Text5", "1200"}, {"Text6", ""},
                                                         {"Text7", ""},   {"Text8", "40"},  {"Text9", "1"}};
    for (const auto& [box, text] : typed) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(focus->objectName(), box);
        QTest::keyClicks(focus, text);
        QTest::keyClick(focus, Qt::Key_Return);
    }
    // After the ninth box Return leaves focus on Enviar, so pressing Return again would send.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Enviar");
    EXPECT_EQ(labelText(view.get(), "Cinco"), "22618.92");
    EXPECT_EQ(labelText(view.get(), "Nueve"), "19.44");
    EXPECT_EQ(labelText(view.get(), "Label2"), "19");
    EXPECT_EQ(labelText(view.get(), "Label3"), "5.33");

    // Sending writes a row of 19 whole bars of 1199 and one remainder row of 533. Each mark is the
    // bar size 3, the length and "ES", as in "3"+"1199"+"ES". The second value column holds the
    // diameter of 60.
    QTest::mouseClick(view->findChild<QPushButton*>("Enviar"), Qt::LeftButton);
    const struct {
        int row;
        const char* mark;
        const char* length;
        const char* pieces;
    } rows[] = {{1, "31199ES", "1199", "19"}, {2, "3533ES", "533", "1"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mark);
        EXPECT_EQ(s.editor->cellText("Lista", r.row, BarGrid::Mark), r.mark);
        EXPECT_EQ(s.editor->cellText("Lista", r.row, BarGrid::Length), r.length);
        EXPECT_EQ(s.editor->cellText("Lista", r.row, BarGrid::Pieces), r.pieces);
        EXPECT_EQ(s.editor->cellText("Lista", r.row, BarGrid::valueColumn(2)), "60");
    }
    // An empty mark in row 3 shows that exactly two rows were written.
    EXPECT_EQ(s.editor->cellText("Lista", 3, BarGrid::Mark), "");
    // 19 x 11.99 m + 5.33 m of bar No. 3 at 0.56 kg/m: 130.56 kg.
    EXPECT_EQ(s.editor->control("FPesoE").text(), "131");

    // "Limpiar" empties the boxes the view shows.
    QTest::mouseClick(view->findChild<QPushButton*>("Limpiar"), Qt::LeftButton);
    EXPECT_TRUE(view->findChild<QLineEdit*>("Text5")->text().isEmpty());
    // Clearing also resets the derived whole-bar count to 0, not only the typed boxes.
    EXPECT_EQ(labelText(view.get(), "Label2"), "0");
}

TEST(AidViews, DesktopHostOpensEspiralesWhollyOnAScreenOf1280By1024)
{
    test::TestFolder folder;
    ScriptedDialogs dialogs;
    AppContext context;
    // The calculator is opened directly, with no bar list editor, on a database opened inside the
    // test folder.
    context.appPath = folder.path();
    context.dialogs = &dialogs;
    context.mainDbPath = folder.file("/Ulmec.mdb");
    context.mainDb.open(context.mainDbPath);
    MainWindow main;
    main.resize(1280, 1024);
    main.show();
    QtHost host(context, main);
    context.host = &host;

    ASSERT_NE(host.open("Espirales"), nullptr);
    QMdiSubWindow* sub = main.area()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    // A 1280 by 1024 window must fit the whole subwindow inside the viewport, with its height kept
    // under 700.
    EXPECT_LT(sub->height(), 700);
    EXPECT_TRUE(main.area()->viewport()->rect().contains(sub->geometry()))
        << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->width() << "x" << sub->height();
    EXPECT_NE(sub->widget()->findChild<QPushButton*>("Cerrar"), nullptr);
    QTest::mouseClick(sub->widget()->findChild<QPushButton*>("Cerrar"), Qt::LeftButton);
    // Cerrar removes the window from the host, not just hides its widget.
    EXPECT_EQ(host.find("Espirales"), nullptr);
}
