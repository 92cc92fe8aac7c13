/*
 * Checks the main menu's aid windows in two ways. The first test runs a text script against a test
 * folder and only checks that its transcript contains each expected "show", "caption" and
 * "windows" line. The second test clicks the menu entries of the opened main form in a session.
 * Each click must open its window and raise the dialogs' busy count by exactly one, with the busy
 * depth back at zero afterwards.
 */
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace cv;

TEST(AidScripts, HelpMenuOpensTheAidsAndScriptsDriveThemByControlName)
{
    test::TestFolder folder;
    // Typing 4 into R1 alone makes "show R4" report "4", because the first cover fills all four
    // covers.
    const auto outcome = test::runScript(folder, R"(
show CEGD
click CEGD
set Fb 30
set Fh 50
set R1 4
show R4
show E135_3
show E90_8
click RecubrimientoMinimo
caption ConcretoV
close ConcretoV
close Estribos
click TR
pick FDiametro 10
pick Longitudd "    3.000         21.0          210"
show Label1(21)
show Label1(26)
show Label1(30)
show Label1(41)
show Label1(44)
show Label1(48)
click Ge
caption GanchoS
windows
)");
    // On failure the script's error lines are printed, so a broken script reports its own cause
    // instead of a missing transcript line.
    ASSERT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    const QStringList expected = {
        "show CEGD \"Calculo Estribos\"",
        "show R4 \"4\"",
        "show E135_3 \"150\"",
        "show E90_8 \"208\"",
        "caption ConcretoV \"Recubrimiento Mínimo del Refuerzo\"",
        "show Label1(21) \"728\"",
        "show Label1(26) \"693\"",
        "show Label1(30) \"700\"",
        "show Label1(41) \"933\"",
        "show Label1(44) \"2951\"",
        "show Label1(48) \"2950\"",
        "caption GanchoS \"Gancho Estandar\"",
        "windows Pelmaris Presentacion Longitudd GanchoS",
    };
    // Membership is all that is checked, so order and extra transcript lines do not matter. The
    // windows line lacks Estribos and ConcretoV because the script closed both before asking.
    for (const QString& line : expected)
        EXPECT_TRUE(outcome.transcript.contains(line)) << line.toStdString() << "\n---\n"
                                                       << outcome.transcript.join('\n').toStdString();
}

TEST(AidScripts, MenuEntriesOpenTheAidsUnderTheHourglass)
{
    test::TestFolder folder;
    test::TestSession session(folder);
    FormModel* main = session.host->open("Pelmaris");
    ASSERT_NE(main, nullptr);
    const struct {
        const char* menu;
        const char* window;
    } entries[] = {{"CEGD", "Estribos"}, {"TR", "Longitudd"}, {"Ge", "GanchoS"}};
    for (const auto& e : entries) {
        EXPECT_TRUE(main->control(e.menu).enabled()) << e.menu;
        // The count taken before each click isolates that entry's own hourglass from those of
        // earlier entries.
        const int before = session.dialogs.busyCount();
        main->userClick(e.menu);
        EXPECT_NE(session.host->find(e.window), nullptr) << e.window;
        EXPECT_EQ(session.dialogs.busyCount(), before + 1) << e.menu;
        // A depth of zero after the click means the hourglass raised for the window was lowered
        // again.
        EXPECT_EQ(session.dialogs.busyDepth(), 0);
    }
}
