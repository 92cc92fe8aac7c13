// Record windows driven as a person drives them: what is typed is kept or
// the person is told, and the focus lands where the next thing is typed.
#include "DesktopSession.h"

#include "ui/QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QTimer>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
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

namespace {
class LapLengthsDesktop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(desk.open("Longitudd"), nullptr); }
    void clickEntry(const char* list, int row)
    {
        auto* widget = desk.widget<QListWidget>("Longitudd", list);
        ASSERT_NE(widget, nullptr);
        ASSERT_GT(widget->count(), row);
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(widget->item(row)).center());
        desk.settle();
    }
    QString shown(const char* label) const
    {
        auto* widget = desk.widget<QLabel>("Longitudd", label);
        return widget ? widget->text() : QStringLiteral("(no label)");
    }
    DesktopSession desk;
};
} // namespace

// The lap-lengths aid as a person uses it: a bar, then a concrete, clicked in
// their lists; then the top-bar option.
TEST_F(LapLengthsDesktop, ClickedChoicesShowTheResults)
{
    clickEntry("FDiametro", 2); // bar 4
    EXPECT_EQ(shown("Label1(21)"), "");
    clickEntry("Longitudd", 0); // 21 MPa
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"FSeparacion", "25"},  {"FRecubrimiento", "13"}, {"Label1(21)", "291"}, {"Label1(22)", "726"},
        {"Label1(25)", "291"},  {"Label1(26)", "277"},    {"Label1(27)", "300"}, {"Label1(28)", "750"},
        {"Label1(29)", "300"},  {"Label1(30)", "300"},    {"Label1(41)", "373"}, {"Label1(42)", "726"},
        {"Label1(44)", "944"},  {"Label1(45)", "350"},    {"Label1(46)", "750"}, {"Label1(48)", "950"}};
    for (const auto& [label, text] : expected) {
        EXPECT_EQ(shown(label), text) << label;
        EXPECT_TRUE(desk.widget<QLabel>("Longitudd", label)->isVisible()) << label;
    }
    QTest::mouseClick(desk.widget<QRadioButton>("Longitudd", "FSi(1)"), Qt::LeftButton);
    desk.settle();
    EXPECT_EQ(shown("Label1(22)"), "559");
    EXPECT_EQ(shown("Label1(44)"), "727");
    EXPECT_EQ(shown("Label1(21)"), "291");
}

// The window opens with the focus in the bar list, whose first entry then
// looks chosen; a click on it is the person's choice all the same, as is a
// click on the first concrete after tabbing into that list.
TEST_F(LapLengthsDesktop, TheFirstEntriesClickedAreChosenToo)
{
    auto* bars = desk.widget<QListWidget>("Longitudd", "FDiametro");
    desk.focus(desk.widget("Longitudd", "Cerrar"));
    bars->setFocus(Qt::TabFocusReason);
    desk.settle();
    ASSERT_EQ(bars->currentRow(), 0);
    clickEntry("FDiametro", 0); // bar 2
    desk.key(Qt::Key_Tab);
    ASSERT_EQ(desk.focused(), desk.widget("Longitudd", "Longitudd"));
    clickEntry("Longitudd", 0); // 21 MPa
    EXPECT_EQ(shown("Label1(21)"), "200");
    EXPECT_EQ(shown("Label1(26)"), "150");
    EXPECT_EQ(shown("Label1(30)"), "150");
    EXPECT_EQ(shown("Label1(41)"), "300");
}

// An input box is wide enough for its whole title on the window frame: the
// sequence questions' titles ("Secuencias Valor del Intervalo") were cut.
TEST(InputBoxDesktop, TheWholeTitleFitsOnTheFrame)
{
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    QtDialogs dialogs(&owner);
    for (const QString& title : {QStringLiteral("Secuencias Diametro"), QStringLiteral("Secuencias Valor del Intervalo"),
                                 QStringLiteral("Secuencias Cantidad de Items")}) {
        SCOPED_TRACE(title.toStdString());
        int width = 0;
        int needed = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            // The title's text, the frame's icon and its three buttons.
            needed = box->fontMetrics().horizontalAdvance(title) + 120;
            box->reject();
        });
        EXPECT_EQ(dialogs.input("Digite el Valor del Intervalo", title, QString()), std::nullopt);
        EXPECT_GE(width, needed);
    }
}

namespace {
class LapLengthsKeyboardDesktop : public LapLengthsDesktop, public ::testing::WithParamInterface<Qt::Key> {};
} // namespace

// The same choices made with the keyboard alone: the entry a list makes
// current as it takes the focus is chosen by Enter or Space, as by a click.
TEST_P(LapLengthsKeyboardDesktop, EnterOrSpaceChoosesTheFirstEntries)
{
    auto* bars = desk.widget<QListWidget>("Longitudd", "FDiametro");
    desk.focus(desk.widget("Longitudd", "Cerrar"));
    bars->setFocus(Qt::TabFocusReason);
    desk.settle();
    ASSERT_EQ(bars->currentRow(), 0);
    ASSERT_EQ(shown("Label1(21)"), "");
    desk.key(GetParam()); // bar 2
    desk.key(Qt::Key_Tab);
    ASSERT_EQ(desk.focused(), desk.widget("Longitudd", "Longitudd"));
    ASSERT_EQ(desk.widget<QListWidget>("Longitudd", "Longitudd")->currentRow(), 0);
    desk.key(GetParam()); // 21 MPa
    // The key chose the entry it was on, and stayed there.
    EXPECT_EQ(bars->currentRow(), 0);
    EXPECT_EQ(desk.widget<QListWidget>("Longitudd", "Longitudd")->currentRow(), 0);
    EXPECT_EQ(shown("FMPA"), "21");
    EXPECT_EQ(shown("Label1(21)"), "200");
    EXPECT_EQ(shown("Label1(26)"), "150");
    EXPECT_EQ(shown("Label1(30)"), "150");
    EXPECT_EQ(shown("Label1(41)"), "300");
    // Pressed again on the entry chosen, it does not move on.
    desk.key(GetParam());
    EXPECT_EQ(desk.widget<QListWidget>("Longitudd", "Longitudd")->currentRow(), 0);
    EXPECT_EQ(shown("FMPA"), "21");
    EXPECT_TRUE(desk.dialogs.messageTexts().isEmpty()) << desk.dialogs.messageTexts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keys, LapLengthsKeyboardDesktop, ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space),
                         [](const auto& info) {
                             return info.param == Qt::Key_Return ? "Return" : info.param == Qt::Key_Enter ? "KeypadEnter" : "Space";
                         });
