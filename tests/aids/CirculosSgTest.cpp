/*
 * Tests the circular stirrup question. ask opens it the way the editor does, inside the caller's
 * Hourglass, and records the code passed to the callback and the busy depth both while asking and
 * inside the callback. Each button must deliver its shape code, store it in the context and close
 * the question. The close box delivers 802 but leaves the stored code empty. The pointer is normal
 * while the question waits, busy during the callback, and normal again afterwards.
 */
#include "aids/CirculosSg.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <optional>

using namespace cv;

namespace {
class CirculosSgTest : public ::testing::Test {
protected:
    // Asks as the editor does, with its hourglass up; returns the open question.
    FormModel* ask()
    {
        // The caller's hourglass lives until ask returns, yet busyWhileAsking reads 0. Asking must
        // therefore lower the busy state while the question is up.
        Hourglass callersHourglass(session.dialogs);
        askCircularStirrup(session.context, [this](const QString& code) {
            used = code;
            busyWhileUsing = session.dialogs.busyDepth();
        });
        busyWhileAsking = session.dialogs.busyDepth();
        return session.host->find("CirculosSg");
    }

    test::TestFolder folder{false};
    test::TestSession session{folder, false};
    std::optional<QString> used;
    // -1 marks a depth that was never recorded, distinct from a recorded 0.
    int busyWhileAsking = -1;
    int busyWhileUsing = -1;
};
} // namespace

TEST_F(CirculosSgTest, EachButtonReturnsItsShapeCode)
{
    const struct {
        const char* button;
        const char* code;
    } cases[] = {{"Ganchos135", "804"}, {"Ganchos180", "803"}, {"SinGanchos", "802"}};
    for (const auto& c : cases) {
        // Resetting before each case stops a code from the previous button satisfying this one.
        used.reset();
        FormModel* question = ask();
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->modal());
        EXPECT_FALSE(used);
        question->userClick(c.button);
        EXPECT_EQ(used, QString(c.code)) << c.button;
        EXPECT_EQ(session.context.circularStirrupCode, c.code);
        EXPECT_EQ(session.host->find("CirculosSg"), nullptr);
    }
}

TEST_F(CirculosSgTest, CloseBoxLeavesTheValueEmptyAndTheShapeWithoutHooks)
{
    // Starting from 804 shows that asking empties the stored code before any answer.
    session.context.circularStirrupCode = "804"; // from an earlier question
    FormModel* question = ask();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(session.context.circularStirrupCode.isEmpty());
    session.host->close(question);
    EXPECT_EQ(used, QString("802"));
    EXPECT_TRUE(session.context.circularStirrupCode.isEmpty());
}

TEST_F(CirculosSgTest, NormalPointerWhileAskingHourglassAgainAfterwards)
{
    FormModel* question = ask();
    EXPECT_EQ(busyWhileAsking, 0);
    question->userClick("Ganchos180");
    // The callback runs after ask has returned, so its depth of 1 is restored by the question
    // itself around the callback.
    EXPECT_EQ(busyWhileUsing, 1);
    EXPECT_EQ(session.dialogs.busyDepth(), 0);
}

TEST_F(CirculosSgTest, TextsAndButtonsLeftToRight)
{
    FormModel* question = ask();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->caption().isEmpty());
    EXPECT_EQ(question->control("Label1").text(),
              "En zonas de riesgo sísmico el código NSR-10 no permite el uso de estribos sin ganchos .");
    EXPECT_EQ(question->control("Label2").text(), "Desea cambiar por el estribo con ganchos a");
    QStringList buttons;
    // Buttons are collected in control order, which is required to match left to right.
    for (const auto& control : question->controls())
        if (control->kind() == ControlKind::Button)
            buttons << control->text();
    EXPECT_EQ(buttons, QStringList({"Ganchos 135°", "Ganchos 180°", "Sin Ganchos"}));
    EXPECT_EQ(CirculosSg::Geometry.width, 4770);
    EXPECT_EQ(CirculosSg::Geometry.height, 2325);
}
