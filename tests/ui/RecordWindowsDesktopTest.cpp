// Record windows driven as a person drives them: what is typed is kept or
// the person is told, and the focus lands where the next thing is typed.
#include "DesktopSession.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace cv;
using cv::test::DesktopSession;

namespace {

bool holdsFocus(QWidget* box, QWidget* focused)
{
    return box && focused && (box == focused || box->isAncestorOf(focused));
}

} // namespace

TEST(ClientCityDesktop, ACityNotInTheListIsNotDroppedSilently)
{
    DesktopSession desk;
    FormModel* form = desk.open("Empresas");
    ASSERT_NE(form, nullptr);
    desk.focus(desk.widget("Empresas", "Cod"));
    desk.type("900123456");
    desk.focus(desk.widget("Empresas", "Nom"));
    desk.type("Constructora Sol");
    auto* city = desk.widget<QComboBox>("Empresas", "FCiudad");
    desk.focus(city);
    desk.type("Bogota");
    desk.click(desk.widget<QPushButton>("Empresas", "Grabar"));

    ASSERT_EQ(desk.dialogs.messageTexts().size(), 1) << desk.dialogs.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(desk.dialogs.messageTexts().first().contains("Bogota"));
    EXPECT_EQ(city->currentText(), "Bogota");
    EXPECT_TRUE(holdsFocus(city, desk.focused()));
    EXPECT_TRUE(desk.rows("Select Codigo From Empresas").isEmpty());

    // Chosen from the list, the city is stored with the client.
    desk.key(Qt::Key_A, Qt::ControlModifier);
    desk.type("Bogot");
    desk.click(desk.widget<QPushButton>("Empresas", "Grabar"));
    EXPECT_EQ(desk.dialogs.messageTexts().size(), 1);
    EXPECT_EQ(desk.rows("Select Codigo, Nombre, Ciudad From Empresas"), QStringList{"900123456|Constructora Sol|11001"});
}
