// The editor's copy buttons against a fresh main database: list copy and
// rename, element copy and rename, refusals and failures that leave the data
// as it was.
#include "ExportTestSupport.h"

#include "support/CliRun.h"
#include "exchange/CopyButtons.h"
#include "exchange/ListCopies.h"

#include <QSqlQuery>

using namespace cv;
using namespace cv::test;

namespace {

// A list or element name with apostrophes, a semicolon and SQL text; the tests expect it stored as
// a plain value, and the row counts show no other row is touched.
const QString hostile = QStringLiteral("O'Brien'; delete from ListaD; --");

class ListCopiesTest : public ::testing::Test {
protected:
    // Sector A of list L1 holds six rows: VIGA 3 plan 1 (rows 1 and 2), VIGA 1, VIGA 3 in plan P2,
    // one stock product and one mesh row; sector B holds one row, seven in all. Both sectors have
    // a header with its own OrdenC.
    ListCopiesTest()
    {
        insertRow(db, "Lista", {{"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "A"}, {"Lista", "L1"}, {"OrdenC", "OC-7"}});
        insertRow(db, "Lista", {{"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "B"}, {"Lista", "L1"}, {"OrdenC", "OC-8"}});
        // L16 is set on this row so the tests can show the further dimensions are not copied;
        // MarcaL and Codigo must be copied as they are.
        addRow("A", "L1", "FI", "VIGA", "3", 1, {{"L16", 77}, {"MarcaL", "4300L"}, {"L1", 300}, {"Codigo", 1}});
        addRow("A", "L1", "FI", "VIGA", "3", 2, {{"MarcaL", "4301L"}});
        addRow("A", "L1", "FI", "VIGA", "1", 1, {});
        // The same element and number in plan P2 must stay apart from plan 1 when VIGA 3 plan 1 is
        // copied or renamed.
        addRow("A", "L1", "FI", "VIGA", "3", 1, {}, "P2");
        addRow("A", "L1", "PS", "Productos Stock", "1", 1, {});
        addRow("A", "L1", "MA", "Malla Estandar", "1", 1, {});
        addRow("B", "L1", "FI", "VIGA", "3", 1, {});
    }

    // Base values shared by every row; `extra` overrides or adds columns, and the plan defaults to
    // "1".
    void addRow(const QString& sector, const QString& list, const QString& kind, const QString& element,
                const QString& number, int row, const QVariantMap& extra, const QString& plan = "1")
    {
        QVariantMap values{{"Tipo", kind}, {"Cliente", "C1"}, {"Obra", "5"}, {"Frente", sector}, {"Lista", list},
                           {"Elemento", element}, {"Numero", number}, {"Plano", plan}, {"Fila", row},
                           {"Diametro", "4"}, {"Cantidad", 10}, {"PesoT", 298.5}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            values[it.key()] = it.value();
        insertRow(db, "ListaD", values);
    }

    // The rows matching a condition, each as its values with the key columns
    // named in `ignored` left out, in row order.
    QStringList rowsOf(const QString& condition, const QVariantList& values, const QStringList& ignored = {})
    {
        // All ListaD columns except `ignored` are compared, so a copy matches its source row for
        // row in every column it is meant to keep.
        QStringList columns = db.columns("ListaD");
        for (const QString& column : ignored)
            columns.removeAll(column);
        // The condition is pasted into the SQL and only `values` are bound; the ordering makes two
        // lists of the same rows compare equal.
        QSqlQuery query = db.exec("Select " + columns.join(',') + " From ListaD Where " + condition +
                                  " Order By Tipo, Elemento, Numero, Plano, Fila", values);
        QStringList lines;
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < columns.size(); ++i)
                cells << (query.value(i).isNull() ? "<null>" : query.value(i).toString());
            lines << cells.join('|');
        }
        return lines;
    }
    QStringList everything() { return dump(db, {"Lista", "ListaD"}); }
    int count(const QString& sql, const QVariantList& values = {}) { return db.scalar(sql, values).toInt(); }

    TestFolder folder;
    TestSession session{folder};
    Database& db = session.context.mainDb;
    ScriptedDialogs& dialogs = session.dialogs;
    CopyButtons buttons{session.context};
    ListKey listA{"C1", "5", "A", "L1"};
    // Element VIGA, number 3, plan 1 of sector A: the two rows with Fila 1 and 2.
    ElementKey viga3{listA, "VIGA", "3", "1"};
};

TEST_F(ListCopiesTest, ListCopyProposesTheNameAndCopiesEveryRowOfTheList)
{
    const QStringList source = rowsOf("Frente='A' And Lista='L1'", {}, {"Lista", "L16"});
    const QStringList before = everything();
    // The first question is whether to rename; No moves on to the copy confirmation and then the
    // name input.
    dialogs.answerMessage(Answer::No, "Desea Cambiar el nombre de la Cartilla");
    dialogs.answerMessage(Answer::Yes, "Esta seguro de copiar esta Cartavarra");
    // The input proposes "L1 - 1" and this answer accepts it as shown.
    dialogs.answerInput("L1 - 1");

    const CopyOutcome outcome = buttons.listButton(listA);

    EXPECT_EQ(outcome.step, CopyStep::ListCopied);
    // A new list belongs to the site's lists, so the editor must reload the site.
    EXPECT_EQ(outcome.refresh(), EditorRefresh::Site);
    EXPECT_TRUE(dialogs.transcript().contains(
        R"(input "Indique el nombre de la lista" "Copiar Cartavarra" "L1 - 1" -> "L1 - 1")"))
        << dialogs.transcript().join('\n').toStdString();
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    // Every busy indicator opened is closed again, and at least one was shown.
    EXPECT_EQ(dialogs.busyDepth(), 0);
    EXPECT_GE(dialogs.busyCount(), 1);

    // Every kind of row, same values; the further dimensions are not carried.
    EXPECT_EQ(rowsOf("Frente='A' And Lista='L1 - 1'", {}, {"Lista", "L16"}), source);
    EXPECT_EQ(count("Select Count(*) From ListaD Where Lista='L1 - 1' And L16 Is Not Null"), 0);
    EXPECT_EQ(count("Select Count(*) From ListaD Where Frente='B' And Lista='L1 - 1'"), 0);
    // A new header with the key columns only.
    EXPECT_EQ(count("Select Count(*) From Lista Where Cliente='C1' And Obra='5' And Frente='A' And Lista='L1 - 1' "
                    "And OrdenC Is Null"), 1);
    // The source list is untouched.
    QStringList after = everything();
    for (const QString& line : before)
        EXPECT_TRUE(after.removeOne(line)) << line.toStdString();
    // Everything before is still present, and the only new lines are one header and the six copied
    // rows.
    EXPECT_EQ(after.size(), 1 + static_cast<int>(source.size()));
}

TEST_F(ListCopiesTest, ListRenameTouchesOnlyItsSectorAndStoresTheNameAsTheKeyBoxesWould)
{
    const QStringList sectorA = rowsOf("Frente='A' And Lista='L1'", {}, {"Lista"});
    // Sector B is compared in all columns, list name included, since it must not change at all.
    const QStringList sectorB = rowsOf("Frente='B'", {});
    dialogs.answerMessage(Answer::Yes, "Desea Cambiar el nombre de la Cartilla");
    // The two leading blanks count toward the 20 characters kept before trimming.
    dialogs.answerInput("  " + hostile + " ");

    const CopyOutcome outcome = buttons.listButton(listA);
    // 20 characters typed (blanks included), trimmed, apostrophes as acute accents: as the list box keeps it.
    const QString stored = QString("O") + QChar(0xB4) + "Brien" + QChar(0xB4) + "; delete f";

    EXPECT_EQ(outcome.step, CopyStep::ListRenamed);
    EXPECT_EQ(outcome.newName, stored);
    // A renamed list stays in the same sector, so only the sector is reloaded.
    EXPECT_EQ(outcome.refresh(), EditorRefresh::Sector);
    EXPECT_TRUE(dialogs.transcript().contains(
        R"(input "Digite el nombre de la Cartilla" "Cambia Nombre de Cartilla" "L1" -> "  )" + hostile + R"( ")"));
    EXPECT_EQ(rowsOf("Frente='A' And Lista=?", {stored}, {"Lista"}), sectorA);
    EXPECT_EQ(count("Select Count(*) From ListaD Where Frente='A' And Lista='L1'"), 0);
    // The header is renamed in place, keeping OC-7, not replaced by a new one.
    EXPECT_EQ(count("Select Count(*) From Lista Where Frente='A' And Lista=? And OrdenC='OC-7'", {stored}), 1);
    EXPECT_EQ(rowsOf("Frente='B'", {}), sectorB);
    EXPECT_EQ(count("Select Count(*) From Lista Where Frente='B' And Lista='L1'"), 1);
    // The rename changes names only: ListaD still has seven rows.
    EXPECT_EQ(count("Select Count(*) From ListaD"), 7);
}

TEST_F(ListCopiesTest, ListNameOfAnotherListIsRefusedAndNothingChanges)
{
    // A name is taken whether it exists only as a header or only in rows, and copying a list under
    // its own name is refused too.
    insertRow(db, "Lista", {{"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "A"}, {"Lista", "Solo cabecera"}});
    addRow("A", "Solo filas", "FI", "COLUMNA", "1", 1, {});
    struct Case { bool rename; QString name; };
    for (const Case& c : {Case{true, "Solo cabecera"}, Case{true, "Solo filas"}, Case{false, "Solo cabecera"},
                          Case{false, "Solo filas"}, Case{false, "L1"}}) {
        SCOPED_TRACE((c.rename ? "rename to " : "copy to ") + c.name.toStdString());
        const QStringList before = everything();
        // Rename takes one Yes; copy takes No to renaming and Yes to the copy confirmation.
        dialogs.answerMessage(c.rename ? Answer::Yes : Answer::No);
        if (!c.rename)
            dialogs.answerMessage(Answer::Yes);
        dialogs.answerInput(c.name);
        dialogs.answerMessage(Answer::Ok, "Ya existe una Cartilla con el nombre " + c.name);

        EXPECT_EQ(buttons.listButton(listA).step, CopyStep::Refused);
        EXPECT_EQ(dialogs.messages().back().icon, Icon::Warning);
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(dialogs.busyDepth(), 0);
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

TEST_F(ListCopiesTest, RefusedRowCopyLeavesNoHeaderBehind)
{
    // The trigger aborts any insert into ListaD, so the copy fails after its header would be
    // added; equal dumps show the header is undone as well.
    db.exec("Create Trigger refuse_rows Before Insert On ListaD Begin Select Raise(Abort, 'filas rechazadas'); End");
    const QStringList before = everything();
    dialogs.answerMessage(Answer::No);
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerInput("Copia");
    dialogs.answerMessage(Answer::Ok);

    EXPECT_EQ(buttons.listButton(listA).step, CopyStep::Failed);
    EXPECT_EQ(dialogs.messages().back().icon, Icon::Error);
    // The error shown carries the database's own text from the trigger.
    EXPECT_TRUE(dialogs.messages().back().text.contains("filas rechazadas")) << dialogs.messages().back().text.toStdString();
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(dialogs.busyDepth(), 0);
}

TEST_F(ListCopiesTest, ListButtonNeedsClientSiteAndList)
{
    for (const ListKey& key : {ListKey{"", "5", "A", "L1"}, ListKey{"C1", "", "A", "L1"}, ListKey{"C1", "5", "A", ""}})
        EXPECT_EQ(buttons.listButton(key).step, CopyStep::Nothing);
    // Without a client, site or list the button returns at once, with no dialog.
    EXPECT_TRUE(dialogs.transcript().isEmpty());
}

TEST_F(ListCopiesTest, ElementCopyTakesTheNewNameAndNumberOneAndKeepsPlanAndRows)
{
    // The copy changes only element and number (and drops L16), so those are left out of the
    // comparison.
    const QStringList source = rowsOf("Frente='A' And Elemento='VIGA' And Numero='3' And Plano='1'", {},
                                      {"Elemento", "Numero", "L16"});
    const QStringList before = everything();
    dialogs.answerMessage(Answer::Yes, "Desea copiar el elemento");
    dialogs.answerInput("VIGA B");

    const CopyOutcome outcome = buttons.elementButton(viga3);

    EXPECT_EQ(outcome.step, CopyStep::ElementCopied);
    EXPECT_EQ(outcome.refresh(), EditorRefresh::List);
    EXPECT_TRUE(dialogs.transcript().contains(
        R"(input "Digite el nombre del elemento" "Copia el Elemento" "VIGA" -> "VIGA B")"));
    // VIGA 3 plan 1 has two rows, both copied.
    ASSERT_EQ(source.size(), 2);
    EXPECT_EQ(rowsOf("Frente='A' And Lista='L1' And Elemento='VIGA B' And Numero='1'", {}, {"Elemento", "Numero", "L16"}),
              source);
    EXPECT_EQ(count("Select Count(*) From ListaD Where Elemento='VIGA B'"), 2);
    EXPECT_EQ(count("Select Count(*) From ListaD Where Elemento='VIGA B' And L16 Is Not Null"), 0);
    QStringList after = everything();
    for (const QString& line : before)
        EXPECT_TRUE(after.removeOne(line)) << line.toStdString();
    // Exactly the two copied rows are new.
    EXPECT_EQ(after.size(), 2);
}

TEST_F(ListCopiesTest, CancelledOrBlankElementNameCopiesNothing)
{
    const QStringList before = everything();
    // An empty optional is a cancelled input; three blanks become an empty name after trimming;
    // both stop the copy.
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>("   ")}) {
        dialogs.answerMessage(Answer::Yes, "Desea copiar el elemento");
        dialogs.answerInput(answer);
        EXPECT_EQ(buttons.elementButton(viga3).step, CopyStep::Nothing);
    }
    EXPECT_EQ(everything(), before);
    // Both rounds consumed their question and input.
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(ListCopiesTest, ElementRenameSetsTheNumberToOne)
{
    // Renaming is the third choice: No to copying, No to importing, then Yes.
    dialogs.answerMessage(Answer::No, "Desea copiar el elemento");
    dialogs.answerMessage(Answer::No, "Desea importar un elemento a la lista");
    dialogs.answerMessage(Answer::Yes, "Desea cambiar el nombre de el elemento");
    dialogs.answerInput(hostile);

    const CopyOutcome outcome = buttons.elementButton(viga3);
    // keyBoxName gives the name as the element box keeps it, trimmed and cut to the element name
    // length.
    const QString stored = keyBoxName(hostile, ElementNameLength); // as the element box keeps it

    EXPECT_EQ(outcome.step, CopyStep::ElementRenamed);
    EXPECT_EQ(outcome.refresh(), EditorRefresh::List);
    EXPECT_TRUE(dialogs.transcript().contains(
        R"(input "Digite el nombre del elemento" "Cambia Nombre de Elemento" "VIGA" -> ")" + hostile + "\""));
    // Both rows of VIGA 3 plan 1 in sector A get the new name and number 1.
    EXPECT_EQ(count("Select Count(*) From ListaD Where Elemento=? And Numero='1' And Plano='1' And Frente='A'", {stored}), 2);
    EXPECT_EQ(count("Select Count(*) From ListaD Where Elemento='VIGA' And Numero='3' And Plano='1' And Frente='A'"), 0);
    // Other plans, numbers and sectors keep their names.
    EXPECT_EQ(count("Select Count(*) From ListaD Where Elemento='VIGA'"), 3);
    EXPECT_EQ(count("Select Count(*) From ListaD"), 7);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

TEST_F(ListCopiesTest, ElementNameOfAnotherElementIsRefused)
{
    // VIGA number 1 plan 1 exists: copying or renaming VIGA 3 to VIGA would mix their rows.
    const QString taken = "Ya existe el elemento VIGA número 1 del plano 1 en esta Cartilla";
    const QStringList before = everything();
    // A copy under the name VIGA.
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerInput("VIGA");
    dialogs.answerMessage(Answer::Ok, taken);
    EXPECT_EQ(buttons.elementButton(viga3).step, CopyStep::Refused);

    // A rename under the name VIGA, reached through No, No, Yes.
    dialogs.answerMessage(Answer::No);
    dialogs.answerMessage(Answer::No);
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerInput("VIGA");
    dialogs.answerMessage(Answer::Ok, taken);
    EXPECT_EQ(buttons.elementButton(viga3).step, CopyStep::Refused);

    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    EXPECT_EQ(dialogs.busyDepth(), 0);
}

TEST_F(ListCopiesTest, WithoutElementTheButtonOffersCopyAndTransferButNotRename)
{
    // An element key with no element name.
    const ElementKey none{listA, "", "1", "1"};
    dialogs.answerMessage(Answer::No, "Desea copiar el elemento");
    dialogs.answerMessage(Answer::No, "Desea importar un elemento a la lista");
    EXPECT_EQ(buttons.elementButton(none).step, CopyStep::Nothing);
    // With no element, only the copy and import questions are asked, two messages.
    EXPECT_EQ(dialogs.messages().size(), 2u);

    dialogs.answerMessage(Answer::No);
    dialogs.answerMessage(Answer::Yes);
    const CopyOutcome transfer = buttons.elementButton(none);
    // Yes to importing asks the editor to open the transfer, which changes no data, so nothing is
    // reloaded.
    EXPECT_EQ(transfer.step, CopyStep::OpenTransfer);
    EXPECT_EQ(transfer.refresh(), EditorRefresh::None);

    // Any empty key part, sector included, ends the button before a dialog, so the message count
    // stays at four.
    for (const ListKey& key : {ListKey{"", "5", "A", "L1"}, ListKey{"C1", "", "A", "L1"}, ListKey{"C1", "5", "", "L1"},
                               ListKey{"C1", "5", "A", ""}})
        EXPECT_EQ(buttons.elementButton(ElementKey{key, "VIGA", "3", "1"}).step, CopyStep::Nothing);
    EXPECT_EQ(dialogs.messages().size(), 4u);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

TEST_F(ListCopiesTest, RenamingToTheSameNameChangesNothing)
{
    // ListCopies used directly: no dialogs, just the database.
    const ListCopies copies(db);
    EXPECT_EQ(copies.renameList(listA, "L1"), CopyChange::Unchanged);
    EXPECT_EQ(copies.renameElement(ElementKey{listA, "VIGA", "1", "1"}, "VIGA"), CopyChange::Unchanged);
    // The same name with another number is a real change: number 3 becomes 1 when 1 is free.
    EXPECT_EQ(copies.renameElement(ElementKey{listA, "VIGA", "3", "P2"}, "VIGA"), CopyChange::Done);
    // VIGA 1 exists only in plan 1, so number 1 is free in P2.
    EXPECT_EQ(count("Select Count(*) From ListaD Where Elemento='VIGA' And Numero='1' And Plano='P2'"), 1);
}

// Standard output and error are joined so a test can search either; the exit code is returned.
int runCli(const QString& dataDir, const QString& name, const QStringList& args, QString* out = nullptr)
{
    const test::CliRun run = test::runCli(dataDir, name, args);
    if (out)
        *out = run.out + run.err;
    return run.code;
}

TEST_F(ListCopiesTest, CommandLineCopiesAndRenamesAndRefusesTakenNames)
{
    const QStringList list{"--client", "C1", "--site", "5", "--sector", "A", "--list", "L1"};
    QString out;
    // A list name takes 20 characters, as the editor's box does.
    const QString name = hostile.left(ListNameLength);
    EXPECT_EQ(runCli(folder.path(), "copy-list", list + QStringList{"--as", name}, &out), 0) << out.toStdString();
    // The six rows of sector A's L1 are copied under the new name.
    EXPECT_EQ(count("Select Count(*) From ListaD Where Frente='A' And Lista=?", {name}), 6);
    // A second copy under the same name fails with exit code 1 and names the taken name.
    EXPECT_EQ(runCli(folder.path(), "copy-list", list + QStringList{"--as", name}, &out), 1);
    EXPECT_TRUE(out.contains("El nombre ya existe")) << out.toStdString();

    const QStringList element = list + QStringList{"--element", "VIGA", "--number", "3", "--plan", "1"};
    // --rename renames instead of copying: VIGA 3 plan 1 becomes VIGA C number 1, its two rows.
    EXPECT_EQ(runCli(folder.path(), "copy-element", element + QStringList{"--as", "VIGA C", "--rename"}), 0);
    EXPECT_EQ(count("Select Count(*) From ListaD Where Frente='A' And Lista='L1' And Elemento='VIGA C' And Numero='1'"), 2);

    // Exit code 2 follows a missing --as, a blank --as, and copy-element without --element.
    EXPECT_EQ(runCli(folder.path(), "copy-list", list), 2);
    EXPECT_EQ(runCli(folder.path(), "copy-list", list + QStringList{"--as", "  "}), 2);
    EXPECT_EQ(runCli(folder.path(), "copy-element", list + QStringList{"--as", "X"}), 2);
}

} // namespace
