// What a person at the desktop meets when text, a second program or a
// second user put the data at risk: an emoji typed at a box's limit, a save
// refused because another user changed the element, the notice of a second
// program on the folder.
#include "DesktopSession.h"

#include "barlist/BarGrid.h"
#include "barlist/Form3.h"
#include "shell/InstanceLock.h"
#include "ui/CharacterLimit.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTest>
#include <gtest/gtest.h>

using namespace cv;
using cv::test::DesktopSession;

namespace {

// One character outside the Basic Multilingual Plane, taking two UTF-16 units, so limits counted
// in characters and in units disagree.
const QString Brick = QString::fromUtf8("🧱");

class SafetyDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk.addClientAndSite();
        editor = qobject_cast<Form3*>(desk.open("Form3"));
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override
    {
        // Runs even when a test fails early, so every test must end with no message box open.
        desk.expectNoStrayBoxes();
    }
    const Database& db() { return desk.context.mainDb; }

    // A character as an input method delivers it: one key event with its text.
    void typeCharacter(const QString& character)
    {
        QWidget* target = desk.focused();
        ASSERT_NE(target, nullptr);
        // Key code 0 with only text is how an input method delivers a character that no Qt::Key
        // names.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
        // A release is sent too, so widgets that act on release see a whole keystroke.
        QApplication::sendEvent(target, &release);
        desk.settle();
    }
    void typeBar()
    {
        editor->userCheck("FMarca", false);
        // A single straight bar, diameter 4, length 300, two pieces; the list weight checked later
        // comes from this row.
        editor->userCellEdit("Lista", 1, BarGrid::Diameter, "4");
        editor->userCellEdit("Lista", 1, BarGrid::Length, "300");
        editor->userCellEdit("Lista", 1, BarGrid::ShapeName, "Barra recta");
        editor->userCellEdit("Lista", 1, BarGrid::Pieces, "2");
    }
    QPushButton* saveButton() { return desk.widget<QPushButton>("Form3", "Grabar"); }

    DesktopSession desk;
    Form3* editor = nullptr;
};

} // namespace

TEST_F(SafetyDesktop, EmojiTypedIntoTheListBoxStopAtTwentyWholeCharactersAndAreStoredIntact)
{
    editor->userPick("FCliente", "Constructora Sol");
    editor->userPick("FObra", "Torre Norte");
    auto* list = desk.widget<QComboBox>("Form3", "FLista");
    ASSERT_NE(list, nullptr);
    desk.focus(list);
    desk.type(QString(15, u'x'));
    // Only five of the seven emoji fit under the twenty-character limit. The last two are refused
    // whole, never split into lone surrogates.
    for (int i = 0; i < 7; ++i)
        typeCharacter(Brick);
    const QString expected = QString(15, u'x') + Brick.repeated(5); // 20 characters, 25 UTF-16 units
    EXPECT_EQ(list->currentText(), expected);
    desk.key(Qt::Key_Return);
    EXPECT_EQ(editor->control("FLista").text(), expected);

    desk.focus(desk.widget("Form3", "FElemento"));
    // Fourteen letters plus two emoji make sixteen characters. The z typed after them is refused,
    // so this box's limit is sixteen.
    desk.type(QString(14, u'v'));
    typeCharacter(Brick);
    typeCharacter(Brick);
    typeCharacter(QStringLiteral("z"));
    desk.key(Qt::Key_Return);
    EXPECT_EQ(editor->control("FElemento").text(), QString(14, u'v') + Brick + Brick);

    typeBar();
    desk.click(saveButton());
    // Casting to a blob yields the stored bytes. The strict UTF-8 decode then shows all five emoji
    // went in whole.
    const QByteArray bytes = db().scalar("Select Cast(Lista As Blob) From ListaD").toByteArray();
    QStringDecoder utf8(QStringDecoder::Utf8);
    EXPECT_EQ(QString(utf8(bytes)), expected);
    EXPECT_FALSE(utf8.hasError()) << bytes.toHex().toStdString();
    // The list opens again with its weight.
    editor->userPick("FLista", expected);
    // Opening the list again by its emoji name must find the saved row and load its weight.
    EXPECT_EQ(editor->control("FPesoL").text(), "6");
}

TEST_F(SafetyDesktop, ASaveOverAnotherUsersChangeShowsWhoAndKeepsTheirRows)
{
    editor->userPick("FCliente", "Constructora Sol");
    editor->userPick("FObra", "Torre Norte");
    // Setting the text and then leaving the box creates the new list and element as typing and
    // tabbing away would.
    editor->userSetText("FLista", "L1");
    editor->userLeave("FLista");
    editor->userSetText("FElemento", "Viga");
    editor->userLeave("FElemento");
    typeBar();
    desk.click(saveButton());
    editor->userPick("FLista", "L1");
    editor->userPick("ElementosD", "Viga  1");

    // Another user, in a program of its own, saves the element meanwhile.
    {
        // A separate connection on the same file stands for the other program. The scope closes it
        // before the editor saves.
        Database other;
        other.open(desk.context.mainDbPath);
        other.exec("Update ListaD Set Cantidad=9");
    }
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "5");
    // The conflict notice is cancelled: the other user's 9 must survive in the database while the
    // editor keeps the typed 5.
    desk.dialogs.answerMessage(Answer::Cancel);
    desk.click(saveButton());
    const QString shown = desk.dialogs.messageTexts().join('\n');
    EXPECT_TRUE(shown.contains("El elemento Viga  1 (plano 1) fue grabado por otro usuario o por otro programa"))
        << shown.toStdString();
    EXPECT_EQ(db().scalar("Select Cantidad From ListaD").toInt(), 9);
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Pieces), "5");
}

TEST_F(SafetyDesktop, ASecondProgramOnTheFolderIsToldAtStart)
{
    // The first program holds the folder.
    AppContext first;
    first.appPath = desk.context.appPath;
    // An empty result is what the test expects when the lock is taken; first holds it in
    // instanceLock until the reset below.
    EXPECT_FALSE(takeInstanceLock(first).has_value());

    desk.dialogs.answerMessage(Answer::Ok);
    // desk.context shares first's appPath, so the folder is already held when the warning runs.
    warnOfSecondInstance(desk.context);
    const QString shown = desk.dialogs.messageTexts().join('\n');
    EXPECT_TRUE(shown.startsWith("Cartavarra ya está abierto sobre esta carpeta de datos")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Puede seguir trabajando como segundo usuario"));

    // Once the first program ends, the next one takes the folder quietly.
    first.instanceLock.reset();
    AppContext next;
    next.appPath = desk.context.appPath;
    EXPECT_FALSE(takeInstanceLock(next).has_value());
}

TEST(CharacterLimit, APasteKeepsItsStartAndAFullBoxTakesNoFurtherKey)
{
    QLineEdit edit;
    applyCharacterLimit(&edit, 5);
    // Six characters pasted into a five-character box keep their start: the last emoji is dropped.
    edit.insert(QStringLiteral("ab") + Brick.repeated(4));
    EXPECT_EQ(edit.text(), QStringLiteral("ab") + Brick.repeated(3));
    edit.setCursorPosition(1);
    // A full box refuses the key entirely instead of pushing a character out.
    edit.insert(QStringLiteral("X"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab") + Brick.repeated(3)); // full: the key is refused
    edit.setText(QStringLiteral("abc"));
    edit.setCursorPosition(1);
    // Only two of the three emoji fit after "abc". They go in at the cursor and the tail "bc"
    // stays.
    edit.insert(Brick + Brick + Brick);
    EXPECT_EQ(edit.text(), QStringLiteral("a") + Brick + Brick + QStringLiteral("bc"));
    // Shows no emoji was cut between its two UTF-16 units.
    EXPECT_TRUE(edit.text().isValidUtf16());
}
