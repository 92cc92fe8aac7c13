/*
 * Tests RegisterComponent against FAKE_COMPONENT, whose register entry returns at once and whose
 * unregister entry sleeps 1500 ms. An empty command registers with no message. Command "u" with a
 * 100 ms limit times out, counts one failure and shows an error box. A missing library and the
 * unknown command "x" each get a message but add no failure. Each test queues the expected message
 * answers first, and ScriptedDialogs records any mismatch in failures().
 */
#include "forms/ScriptedDialogs.h"
#include "shell/RegisterComponent.h"

#include <gtest/gtest.h>

using namespace cv;

TEST(RegisterComponent, RegistersWithinTheTimeLimit)
{
    ScriptedDialogs dialogs;
    int failures = 0;
    EXPECT_EQ(RegisterComponent(FAKE_COMPONENT, "", dialogs, failures), RegisterResult::Done);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(dialogs.busyDepth(), 0);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST(RegisterComponent, TimeOutIsCountedAndReported)
{
    ScriptedDialogs dialogs;
    dialogs.answerMessage(Answer::Ok, QStringLiteral("Registration failed in signaled state or time-out for %1.").arg(FAKE_COMPONENT));
    int failures = 0;
    // Unregistering sleeps 1500 ms, far past the 100 ms limit given here, so the call must give up
    // and report the time-out.
    EXPECT_EQ(RegisterComponent(FAKE_COMPONENT, "u", dialogs, failures, 100), RegisterResult::TimedOut);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(dialogs.messages().at(0).title, "Registration Failed!");
    EXPECT_EQ(dialogs.messages().at(0).icon, Icon::Error);
    EXPECT_EQ(dialogs.busyDepth(), 0);
    EXPECT_TRUE(dialogs.failures().isEmpty());
}

TEST(RegisterComponent, BadLibraryOrCommand)
{
    ScriptedDialogs dialogs;
    dialogs.answerMessage(Answer::Ok, QString("Error, Intente nuevamente"));
    dialogs.answerMessage(Answer::Ok, QString("Unknown command handle"));
    int failures = 0;
    // A path that cannot be loaded fails before any command is tried.
    EXPECT_EQ(RegisterComponent("/no/such/library.so", "", dialogs, failures), RegisterResult::LoadFailed);
    EXPECT_EQ(RegisterComponent(FAKE_COMPONENT, "x", dialogs, failures), RegisterResult::UnknownCommand);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(dialogs.failures().isEmpty());
}
