// Windows around the editor, driven through their real widgets: the client
// form's new site and the boxes shown while the program starts.
#include "DesktopSession.h"

#include "forms/WindowHost.h"
#include "ui/QtDialogs.h"
#include "ui/SplashView.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace cv;
using cv::test::DesktopSession;

TEST(ClientsDesktop, NewSiteGivesTheFocusToTheSiteName)
{
    DesktopSession desk;
    desk.context.mainDb.exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
    FormModel* form = desk.open("Empresas");
    ASSERT_NE(form, nullptr);
    form->userPick("Cod", "900");
    auto* newSite = desk.widget<QPushButton>("Empresas", "Command2");
    ASSERT_EQ(newSite->text(), "Nueva Obra");
    desk.click(newSite);
    auto* siteName = desk.widget<QComboBox>("Empresas", "FNombreO");
    EXPECT_TRUE(siteName == desk.focused() || siteName->isAncestorOf(desk.focused()));
    // So a space typed next is a letter of the name, not a press of the button.
    desk.type("Torre Sur");
    EXPECT_EQ(newSite->text(), "Grabar Obra");
    EXPECT_EQ(form->control("FNombreO").text(), "Torre Sur");
}

TEST(StartupDesktop, AWarningShownUnderTheSplashComesAboveIt)
{
    // Start-up: the splash is up, the main window not shown yet.
    SplashView splash(QString{});
    splash.show();
    QWidget mainWindow;
    QtDialogs dialogs(&mainWindow);
    bool above = false;
    bool visible = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        visible = box->isVisible();
        above = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->accept();
    });
    dialogs.message("El separador decimal no es el punto", Icon::Warning, Buttons::Ok);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(above);
}

// Every window of the program opens with a designed view, and every control
// its model shows has a widget of that name (or a menu entry, for the main
// window), so nothing a person needs is missing or shown under a raw name.
TEST(AllWindows, EachHasADesignedViewWithAWidgetForEveryShownControl)
{
    for (const QString& name : FormRegistry::instance().names()) {
        DesktopSession desk;
        FormModel* model = desk.open(name);
        ASSERT_NE(model, nullptr) << name.toStdString();
        QObject* root = name == u"Pelmaris" ? static_cast<QObject*>(desk.mainWindow.get()) : desk.view(name);
        ASSERT_NE(root, nullptr) << name.toStdString() << " has no view";
        for (const auto& control : model->controls()) {
            if (!control->visible() || control->kind() == ControlKind::Timer)
                continue;
            EXPECT_NE(root->findChild<QObject*>(control->name()), nullptr)
                << name.toStdString() << ": no widget for " << control->name().toStdString();
        }
    }
}

TEST(OrdersDesktop, TheDeliveryCalendarNamesItsMonthsInSpanish)
{
    DesktopSession desk;
    ASSERT_NE(desk.open("PedidosC"), nullptr);
    auto* from = desk.widget<QDateEdit>("PedidosC", "FEntregaD");
    ASSERT_NE(from, nullptr);
    from->setDate(QDate(2026, 12, 1));
    ASSERT_NE(from->calendarWidget(), nullptr);
    EXPECT_EQ(from->calendarWidget()->locale().monthName(12), "diciembre");
}
