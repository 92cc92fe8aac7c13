// Boxes that complete what the person types from their list: the completed
// text is what the window acts on, not the letters typed before it.
#include "DesktopSession.h"

#include "barlist/Form3.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace cv;
using cv::test::DesktopSession;

namespace {

// Each test starts with client 900 and site 2 stored and Form3 open. TearDown fails the test if
// any box went unanswered as scripted or asked something unscripted.
class CompletionDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk.addClientAndSite();
        editor = qobject_cast<Form3*>(desk.open("Form3"));
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override
    {
        desk.expectNoStrayBoxes();
    }
    const Database& db() { return desk.context.mainDb; }
    QString shown() const { return desk.dialogs.messageTexts().join(" | "); }

    DesktopSession desk;
    Form3* editor = nullptr;
};

} // namespace

TEST_F(CompletionDesktop, AClientCompletedByTheBoxIsTakenOnEnter)
{
    desk.focus(desk.widget("Form3", "FCliente"));
    // The completer fills "Constructora Sol" from "Cons". Return must act on that full name, so
    // the client code becomes 900.
    desk.type("Cons");
    ASSERT_EQ(desk.widget<QComboBox>("Form3", "FCliente")->currentText(), "Constructora Sol");
    desk.key(Qt::Key_Return);
    EXPECT_TRUE(desk.dialogs.messageTexts().isEmpty()) << shown().toStdString();
    EXPECT_EQ(editor->control("FCliente").text(), "Constructora Sol");
    EXPECT_EQ(editor->control("FCCliente").text(), "900");
}

// Tab out of a box the completer filled: the entry completed is the one left.
TEST_F(CompletionDesktop, ClientAndSiteCompletedByTheBoxesAreTakenOnLeaving)
{
    desk.focus(desk.widget("Form3", "FCliente"));
    // Lower case still completes, and Tab rather than Return must take the completed entry.
    desk.type("cons");
    desk.key(Qt::Key_Tab);
    EXPECT_EQ(editor->control("FCCliente").text(), "900");
    desk.focus(desk.widget("Form3", "FObra"));
    desk.type("Tor");
    desk.key(Qt::Key_Tab);
    EXPECT_TRUE(desk.dialogs.messageTexts().isEmpty()) << shown().toStdString();
    EXPECT_EQ(editor->control("FObra").text(), "Torre Norte");
    EXPECT_EQ(editor->control("FCObra").text(), "2");
    // One site row means the typed letters "Tor" were not stored as a new site.
    EXPECT_EQ(desk.rows("Select count(*) From Obras"), QStringList{"1"});
}

TEST_F(CompletionDesktop, AStoredListCompletedByTheBoxOpensIt)
{
    // A stored list for the client and site, so FLista offers "Losa Norte" once both are picked.
    db().exec("Insert Into ListaD (Cliente, Obra, Frente, Lista, Elemento, Numero, Fila, Marca, Cantidad, Tipo) "
              "Values ('900', '2', 'Unico', 'Losa Norte', 'Viga', '1', 1, '4300L', 3, 'FI')");
    editor->userPick("FCliente", "Constructora Sol");
    editor->userPick("FObra", "Torre Norte");
    ASSERT_EQ(editor->control("FLista").items(), QStringList{"Losa Norte"});
    desk.focus(desk.widget("Form3", "FLista"));
    desk.type("Losa");
    desk.key(Qt::Key_Tab);
    EXPECT_EQ(editor->control("FLista").text(), "Losa Norte");
    // Opening the list fills the element list from the stored row.
    EXPECT_EQ(editor->control("ElementosD").items(), QStringList{"Viga  1"});
}
