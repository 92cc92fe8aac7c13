/*
 * Tests the checks an export runs before it sends a list to production. Two pure helpers are
 * tested on their own: the suffix naming the flags found, and the mark prefix built from diameter
 * and length. Whole exports then run through ExportForProduction, with answers queued on the
 * scripted dialogs in the order the export asks: weight summary, flag and mark questions, the
 * annealed wire offer, hard stops, then the output file. Each export test checks the result kind,
 * the icon of the last dialog and that no shown dialog differed from its queued answer.
 */
#include "ExportTestSupport.h"

#include "exchange/SendChecks.h"

#include <QDir>
#include <QFile>

using namespace cv;
using namespace cv::test;

// The table covers all eight flag combinations. TRANSPORTE is named only on its own or with both
// others: c and t without f gives just " de CODIGO", and f with t gives " de FABRICACION".
TEST(SendChecks, FlagSuffixFollowsTheFlagsFound)
{
    struct Case {
        bool c, f, t;
        const char* suffix;
    };
    for (const Case& k : {Case{true, false, false, " de CODIGO"}, Case{true, false, true, " de CODIGO"},
                          Case{true, true, false, " de CODIGO y FABRICACION"},
                          Case{true, true, true, " de CODIGO, FABRICACION y TRANSPORTE"},
                          Case{false, true, false, " de FABRICACION"}, Case{false, true, true, " de FABRICACION"},
                          Case{false, false, true, " de TRANSPORTE"}, Case{false, false, false, ""}})
        EXPECT_EQ(SendChecks::flagSuffix(k.c, k.f, k.t), k.suffix) << k.c << k.f << k.t;
}

// A diameter ending in "mm" becomes its number plus "G". A plain diameter is joined to the length
// as it is.
TEST(SendChecks, MarkPrefixTurnsMillimetresIntoGAndRoundsHalfToEven)
{
    EXPECT_EQ(SendChecks::markPrefix("5mm", 120), "5G120");
    // Halves round to the even neighbour: 120.5 gives 120, while 121.5 gives 122.
    EXPECT_EQ(SendChecks::markPrefix("5mm", 120.5), "5G120");
    EXPECT_EQ(SendChecks::markPrefix("5mm", 121.5), "5G122");
    // "4" has no "mm" suffix, so no G is added: "4" followed by 300 gives "4300".
    EXPECT_EQ(SendChecks::markPrefix("4", 300), "4300");
}

TEST_F(ExportTest, SelectionChecksStopInOrder)
{
    struct Case {
        ListKey key;
        const char* message;
    };
    // Key fields are filled one more per case, so each case passes the earlier checks and stops at
    // the next one: client, site, front, then list.
    for (const Case& k : {Case{{"", "", "", ""}, "Debe seleccionar un Cliente"}, Case{{"C1", "", "", ""}, "Debe seleccionar una Obra"},
                          Case{{"C1", "5", "", ""}, "Debe seleccionar el Frente"},
                          Case{{"C1", "5", "Unico", ""}, "Debe seleccionar la Cartavarra"}}) {
        // The queued answer carries the expected text, so a different message is recorded in
        // failures() rather than answered silently.
        dialogs.answerMessage(Answer::Ok, k.message);
        EXPECT_EQ(ExportForProduction(session.context).run(k.key, names).result, ExportResult::Stopped);
        EXPECT_EQ(dialogs.messages().back().icon, Icon::Error);
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

TEST_F(ExportTest, AnsweringNoToTheWeightSummaryEndsBeforeAnyFile)
{
    addBar("VIGA", 1);
    // The first question is the weight summary. Answering No declines before out() is ever
    // written.
    dialogs.answerMessage(Answer::No);
    EXPECT_EQ(runExport().result, ExportResult::Declined);
    EXPECT_EQ(dialogs.messages().back().icon, Icon::Question);
    EXPECT_FALSE(QFile::exists(out()));
}

TEST_F(ExportTest, FlaggedRowsAskWithTheSuffixOfTheirFlags)
{
    addBar("VIGA", 1, {{"Codigo", 1}});
    addBar("VIGA", 2, {{"Transporte", 3}});
    addBar("VIGA", 3, {{"Transporte", 33}});
    dialogs.answerMessage(Answer::Yes);
    // Rows carry code and transport flags. As in the flagSuffix table, that pair names only
    // CODIGO. The text has two spaces before the suffix.
    dialogs.answerMessage(Answer::No, "Se han detectado figuras con problemas  de CODIGO, Usted esta seguro de producirlas "
                                      "como las esta enviando");
    EXPECT_EQ(runExport().result, ExportResult::Declined);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

TEST_F(ExportTest, SiteInMetresIsNoticedAndSkipsTheMarkCheck)
{
    // Centimetros=0 makes the site count as metres. Mark 9999 would not match its length, yet no
    // mark question is queued, so the mark check is skipped.
    db.exec("Update Obras Set Centimetros=0");
    addBar("VIGA", 1, {{"MarcaL", "9999"}});
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::Ok, "Esta Cartavarra es en Metros");
    dialogs.answerMessage(Answer::No); // annealed wire
    dialogs.answerFile(std::nullopt);
    EXPECT_EQ(runExport().result, ExportResult::Cancelled);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    // The metres notice is the second dialog and is shown with an error icon even though the
    // export goes on.
    EXPECT_EQ(dialogs.messages()[1].icon, Icon::Error);
}

TEST_F(ExportTest, MarksThatDoNotMatchTheLengthAreListed)
{
    addBar("VIGA", 1, {{"Diametro", "5mm"}, {"Longitud", 120}, {"MarcaL", "5G121A"}});
    addBar("VIGA", 2, {{"Diametro", "5mm"}, {"Longitud", 120}, {"MarcaL", "5G120A"}});
    addBar("LOSA", 4, {{"Numero", "2"}, {"MarcaL", "4301L"}});
    dialogs.answerMessage(Answer::Yes);
    // Only rows whose mark disagrees with the length are listed, in row order; row 2's 5G120A
    // matches 5G120. Lines end in "\n\r", and a blank one comes before the question.
    dialogs.answerMessage(Answer::No, "Se encuentran Figuras con diferencia entre la marca y la longitud total\n\r"
                                      "En el Elemento VIGA  1 La Marca 5G121A En la Fila 1\n\r"
                                      "En el Elemento LOSA  2 La Marca 4301L En la Fila 4\n\r\n\r"
                                      "Usted esta seguro de producirlas como las esta enviando");
    EXPECT_EQ(runExport().result, ExportResult::Declined);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

TEST_F(ExportTest, HardStopsEndTheExportWithoutFiles)
{
    struct Case {
        QVariantMap row;
        QString message; // empty: the row does not stop the export
    };
    const QString zero = "En el Elemento VIGA Numero 1 Plano 1 en la fila 7 hay medidas en 0, Por favor revise para porder enviarla";
    // An empty message means the row passes every check, and cancelling the file choice gives
    // Cancelled. Zero lengths stop on segment 12 but not on 13; they also pass with T1 "G" or
    // figure 803. Figure 804 with a negative L3 still stops.
    const std::vector<Case> cases{
        {{{"Cantidad", 0}}, "En esta Cartavarra hay Cantidades en 0, Por favor revise para porder enviarla "},
        {{{"L1", 0}}, zero},
        {{{"M12", "X"}, {"L12", 0}, {"T12", "L"}}, zero},
        {{{"M13", "X"}, {"L13", 0}, {"T13", "L"}}, ""},
        {{{"L1", 0}, {"T1", "G"}}, ""},
        {{{"L1", 0}, {"Figura", "803"}}, ""},
        {{{"L1", 0}, {"Figura", "804"}, {"M3", "C"}, {"L3", -5}}, zero},
    };
    // The folder listing taken before the loop shows at the end that no case wrote a file.
    const QStringList entries = appFolderEntries();
    for (const Case& k : cases) {
        // Clearing ListaD makes each case see only its own row 7.
        db.exec("Delete From ListaD");
        QVariantMap row = k.row;
        addBar("VIGA", 7, row);
        dialogs.answerMessage(Answer::Yes);
        dialogs.answerMessage(Answer::No); // annealed wire
        if (k.message.isEmpty()) {
            dialogs.answerFile(std::nullopt);
            EXPECT_EQ(runExport().result, ExportResult::Cancelled) << k.row.firstKey().toStdString();
        } else {
            dialogs.answerMessage(Answer::Ok, k.message);
            EXPECT_EQ(runExport().result, ExportResult::Stopped) << k.message.toStdString();
            EXPECT_EQ(dialogs.messages().back().icon, Icon::Error);
        }
        // No answers left over means the export asked exactly the queued questions, no fewer.
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    EXPECT_EQ(appFolderEntries(), entries);
}
