/*
 * Tests the scripted session tool: the line splitter, ScriptedDialogs replaying queued answers,
 * and whole scripts run in a TestFolder, judged by their result kind.
 */
#include "forms/ScriptRunner.h"
#include "forms/ScriptedDialogs.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace cv;

TEST(ScriptRunner, SplitsWordsQuotesAndComments)
{
    // Spaces split words, double quotes group them, and "#" outside quotes starts a comment.
    EXPECT_EQ(ScriptRunner::split("set FCliente \"Constructora Sol\" # comment"),
              QStringList({"set", "FCliente", "Constructora Sol"}));
    // A backslash escapes a quote inside quotes, and a "#" there is kept as text.
    EXPECT_EQ(ScriptRunner::split("input \"say \\\"hi\\\" # not a comment\""), QStringList({"input", "say \"hi\" # not a comment"}));
    EXPECT_EQ(ScriptRunner::split("cell Lista 1 1 \"\""), QStringList({"cell", "Lista", "1", "1", ""}));
    QString error;
    // An unclosed quote is reported through the error out-parameter.
    ScriptRunner::split("set A \"open", &error);
    EXPECT_FALSE(error.isEmpty());
}

TEST(ScriptedDialogs, AnswersInOrderAndReportsMismatches)
{
    ScriptedDialogs d;
    d.answerMessage(Answer::Yes, QString("¿Seguro?"));
    d.answerInput(QString("L1"));
    EXPECT_EQ(d.message("¿Seguro?", Icon::Question, Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(d.input("Nombre", "Lista", ""), std::optional<QString>("L1"));
    // With no answer left, a dialog throws UnexpectedDialog. An answer whose expected text differs
    // from the one shown is recorded in failures() instead.
    EXPECT_THROW(d.message("otro", Icon::Information, Buttons::Ok), UnexpectedDialog);
    EXPECT_TRUE(d.failures().isEmpty());

    ScriptedDialogs wrong;
    wrong.answerMessage(Answer::Yes, QString("esperado"));
    wrong.message("mostrado", Icon::Question, Buttons::YesNo);
    EXPECT_EQ(wrong.failures().size(), 1);
}

TEST(ScriptRunner, UnansweredDialogStopsWithExitThree)
{
    test::TestFolder folder;
    // A comma decimal separator makes the start-up warn; nothing answers it.
    const auto outcome = test::runScript(folder, "locale de_DE\nopen Pelmaris\n");
    EXPECT_EQ(outcome.result, ScriptRunner::UnexpectedDialog);
    ASSERT_FALSE(outcome.transcript.isEmpty());
    EXPECT_TRUE(outcome.transcript.last().startsWith("message warning OK \"El sistema ha detectado"));
}

TEST(ScriptRunner, UnknownActionsControlsAndLeftoverAnswersAreErrors)
{
    test::TestFolder folder;
    EXPECT_EQ(test::runScript(folder, "dance\n").result, ScriptRunner::ScriptError);
    EXPECT_EQ(test::runScript(folder, "click NoSuchButton\n").result, ScriptRunner::ScriptError);
    // An answer queued before open ends as UnexpectedDialog; an unknown answer word is a script
    // error.
    EXPECT_EQ(test::runScript(folder, "answer Sí\nopen Pelmaris\n").result, ScriptRunner::UnexpectedDialog);
    EXPECT_EQ(test::runScript(folder, "answer Talvez\n").result, ScriptRunner::ScriptError);
}

TEST(ScriptRunner, SqlIsReadOnly)
{
    test::TestFolder folder;
    // Query output is a header line of column names, then each row indented four spaces.
    auto outcome = test::runScript(folder, "sql \"select Codigo, PesoU from Diametro where Codigo='4'\"\n");
    EXPECT_EQ(outcome.result, ScriptRunner::Ok);
    EXPECT_TRUE(outcome.transcript.contains("sql Codigo,PesoU"));
    EXPECT_TRUE(outcome.transcript.contains("    4,0.994"));

    // A delete behind a WITH clause is refused like a plain delete.
    outcome = test::runScript(folder, "sql \"with x as (select 1) delete from Diametro\"\n");
    EXPECT_EQ(outcome.result, ScriptRunner::Failed);
    outcome = test::runScript(folder, "sql \"delete from Diametro\"\n");
    EXPECT_EQ(outcome.result, ScriptRunner::Failed);
    outcome = test::runScript(folder, "sql \"select count(*) from Diametro\"\n");
    // The table still counts 19 rows, so neither delete changed it.
    EXPECT_TRUE(outcome.transcript.contains("    19"));
}
