/*
 * Runs the stirrups and laps aids through test::runCli and checks their printed results, their
 * refusal of bad options, and that both are listed among cliCommands with usage starting with
 * their name.
 */
#include "app/CliCommands.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {
test::CliRun runCommand(const QString& name, const QStringList& args)
{
    // Each call passes the same nonexistent path, so nothing checked here can come from a file
    // there.
    return test::runCli(QStringLiteral("/nonexistent"), name, args);
}
} // namespace

TEST(AidCommands, StirrupsPrintsTheSevenByTwoTable)
{
    const test::CliRun r = runCommand("stirrups", {"--b", "30", "--h", "50", "--cover", "4"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Blank lines are dropped: the nine lines are the title, the column header and one row for
    // each bar from 2 to 8.
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 9) << r.out.toStdString();
    EXPECT_EQ(lines[0], "Longitud  estribo - cm");
    // simplified collapses the padding, so only the words and numbers are compared, not column
    // widths.
    EXPECT_EQ(lines[1].simplified(), "Barra No. 135º 90º");
    EXPECT_EQ(lines[2].simplified(), "2 146 140");
    EXPECT_EQ(lines[3].simplified(), "3 150 148");
    EXPECT_EQ(lines[8].simplified(), "8 182 208");
}

TEST(AidCommands, StirrupsSingleCoversOverrideTheCommonOne)
{
    // Both the --b=30 and the --b 30 forms are accepted; the single cover raises bar 2 from 146
    // and 140 to 152 and 146.
    const test::CliRun r = runCommand("stirrups", {"--b=30", "--h=50", "--cover=4", "--r3", "1"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.split('\n').at(2).simplified() == "2 152 146") << r.out.toStdString(); // perimeter 134
}

TEST(AidCommands, LapsPrintsEveryOutputByItsCaption)
{
    const test::CliRun r = runCommand("laps", {"--bar", "4", "--fc", "21", "--top", "no"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 17) << r.out.toStdString();
    // Only the first lines are checked by position; the rest anywhere among the seventeen.
    EXPECT_EQ(lines[1], "Separación entre barras (mm): 25");
    EXPECT_EQ(lines[2], "Recubrimiento libre (mm): 13");
    EXPECT_TRUE(lines.contains("Desarrollo Sin gancho a Tracción, Valores Calculados (mm): 559"));
    EXPECT_TRUE(lines.contains("Desarrollo Con gancho a Tracción, Valores Calculados (mm): 277"));
    EXPECT_TRUE(lines.contains("Traslapo Clase B a Tracción, Valores Calculados (mm): 727"));
    EXPECT_TRUE(lines.contains("Traslapo Clase B a Tracción, Valores apróx. Sugeridos (mm): 750"));
    // The top bar is the default, as when the window opens.
    const test::CliRun top = runCommand("laps", {"--bar", "4", "--fc", "21.0"});
    ASSERT_EQ(top.code, 0) << top.err.toStdString();
    // 21.0 is taken as the listed 21; the trailing newline keeps 944 from matching a longer
    // number.
    EXPECT_TRUE(top.out.contains("Traslapo Clase B a Tracción, Valores Calculados (mm): 944\n"));
}

TEST(AidCommands, BadInputIsRefusedWithAMessage)
{
    // Messages are matched as substrings: a comma decimal such as 30,5 is refused like a word, and
    // 9 and 28 are outside the listed bars and strengths.
    const struct {
        const char* command;
        QStringList args;
        const char* message;
    } cases[] = {
        {"stirrups", {"--b", "treinta", "--h", "50"}, "--b debe ser un número"},
        {"stirrups", {"--b", "30,5", "--h", "50"}, "--b debe ser un número"},
        {"stirrups", {"--b", "30"}, "falta --h"},
        {"stirrups", {"--b", "30", "--h", "50", "--r5", "2"}, "opción desconocida: --r5"},
        {"stirrups", {"--b", "30", "--h"}, "falta el valor de --h"},
        {"stirrups", {"--b", "30", "--h", "50", "4"}, "argumento inesperado: 4"},
        {"stirrups", {"--b", "30", "--b", "40", "--h", "50"}, "--b está repetida"},
        {"laps", {"--bar", "9", "--fc", "21"}, "--bar debe ser uno de 2, 3, 4, 5, 6, 7, 8, 10"},
        {"laps", {"--bar", "cuatro", "--fc", "21"}, "--bar debe ser uno de"},
        {"laps", {"--bar", "4", "--fc", "28"}, "--fc debe ser uno de 21, 24.5, 31.5, 35"},
        {"laps", {"--bar", "4", "--fc", "abc"}, "--fc debe ser uno de"},
        {"laps", {"--bar", "4", "--fc", "21", "--top", "talvez"}, "--top debe ser si o no"},
        {"laps", {"--fc", "21"}, "falta --bar"},
    };
    for (const auto& c : cases) {
        const test::CliRun r = runCommand(c.command, c.args);
        EXPECT_NE(r.code, 0) << c.args.join(' ').toStdString();
        // Refused input writes nothing to standard output, only the message on the error stream.
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

TEST(AidCommands, EachCommandHasItsHelp)
{
    for (const char* name : {"stirrups", "laps"}) {
        // found makes a missing command fail even though the usage check would then never run.
        bool found = false;
        for (const CliCommand& command : cliCommands())
            if (command.name == name) {
                found = true;
                EXPECT_TRUE(command.usage.startsWith(name));
            }
        EXPECT_TRUE(found) << name;
    }
}
