// The element transfer `ImportarE`: the selection chain, "Todos",
// "Seleccionar Todos", the refusal and success messages, the rows copied,
// and the way the editor opens it (through run-script too).
#include "ImportTestSupport.h"

#include "barlist/Form3.h"
#include "exchange/ImportarE.h"
#include "forms/WindowHost.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace cv;
using namespace cv::test;

namespace {

// Client 900 with two sites: "Torre Norte" (2) holds the target list L1 with
// element Viga 1; "Torre Sur" (3) holds L2 in sectors Unico and Norte, and
// a list also called L1.
void fillTransferData(Installation& here)
{
    // Client 900 gets two sites so the transfer's site box has a choice; the target at site 2 and
    // the source at site 3 share client and sector names, so only the list key separates them.
    here.addClient("900", "Constructora Sol", 3);
    here.addSite("900", "2", "Torre Norte");
    here.addSite("900", "3", "Torre Sur");
    // The target already holds Viga number 1, which is why the later transfer of Viga 1 is refused
    // while other elements go through.
    const ListKey target{"900", "2", "Unico", "L1"};
    here.addHeader(target);
    here.addBar(target, "Viga", 1);
    const ListKey source{"900", "3", "Unico", "L2"};
    here.addHeader(source);
    // Row 1 of element Viga with Numero 1: the source's Viga 1, shown once in the grid.
    here.addBar(source, "Viga", 1, "4", 300, 10, {{"Numero", "1"}});
    // This row and the next both carry Numero 2, so Viga 2 is two rows (Fila 1 and Fila 2); the
    // grid lists it once and a transfer copies both, keeping the weight 29.82 and mark V2 given
    // here.
    here.addBar(source, "Viga", 1, "4", 300, 10, {{"Numero", "2"}, {"PesoT", 29.82}, {"Marca", "V2"}});
    // L16 is set only to show that the copy leaves it NULL; plan P7 and length 200 must arrive
    // unchanged.
    here.addBar(source, "Viga", 2, "5", 200, 4, {{"Numero", "2"}, {"Plano", "P7"}, {"L16", 5}});
    here.addBar(source, "Columna", 1, "5", 250, 8);
    const ListKey north{"900", "3", "Norte", "L2"};
    here.addHeader(north);
    // Its length 999 must never reach the target: the copied rows of Viga 2 are only those of the
    // chosen sector.
    here.addBar(north, "Viga", 1, "4", 999, 1, {{"Numero", "2"}}); // same list and element in another sector
    // A list named like the target, at the source site, lets the chain test that the target's name
    // is hidden at every site.
    const ListKey sameName{"900", "3", "Unico", "L1"};
    here.addHeader(sameName);
    here.addBar(sameName, "Losa", 1);
}

class ImportarETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillTransferData(here);
        // Opened by name through the window host; a cast to null means another form came back, and
        // the ASSERT stops the fixture before any test uses it.
        transfer = qobject_cast<ImportarE*>(here.session.host->open("ImportarE", true));
        ASSERT_NE(transfer, nullptr);
        // The editor normally supplies this key; without it every transfer is refused, as
        // WithoutATargetNothingIsCopied shows.
        transfer->setTarget(ListKey{"900", "2", "Unico", "L1"});
    }
    void TearDown() override
    {
        // Each test must consume every scripted answer and leave no dialog that failed to match
        // its script.
        EXPECT_EQ(here.dialogs.failures(), QStringList());
        EXPECT_EQ(here.dialogs.pending(), 0);
    }
    void chooseSource()
    {
        // The order matters: each pick refills the box after it, and Unico must be picked because
        // the site's sectors come up with Norte selected.
        transfer->userPick("FEmpresa", "Constructora Sol");
        transfer->userPick("FObra", "Torre Sur");
        transfer->userPick("FFRente", "Unico");
        transfer->userPick("FLista", "L2");
    }
    QStringList grid()
    {
        QStringList rows;
        for (int row = 1; row <= transfer->gridSheet("Elementos")->rowCount(); ++row)
            rows << transfer->cellText("Elementos", row, 1) + "|" + transfer->cellText("Elementos", row, 2) + "|" +
                        transfer->cellText("Elementos", row, 3);
        return rows;
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = here.db().exec(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.value(i).isNull() ? "<null>" : q.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }

    Installation here;
    ImportarE* transfer = nullptr;
};

} // namespace

TEST_F(ImportarETest, TheWindowShowsOnlyTheTargetListName)
{
    EXPECT_EQ(transfer->caption(), "Importar Elementos");
    EXPECT_TRUE(transfer->modal());
    EXPECT_EQ(transfer->control("Label1").text(), "Se Importara a:");
    EXPECT_EQ(transfer->control("FListaE").text(), "L1");
    EXPECT_FALSE(transfer->control("FListaE").enabled());
    for (const char* hidden : {"FEmpresaE", "FObraE", "FFrenteE", "FCEmpresa", "FCObra"})
        EXPECT_FALSE(transfer->control(hidden).visible()) << hidden;
    // Only one client exists, so it is the only entry.
    EXPECT_EQ(transfer->control("FEmpresa").items(), QStringList{"Constructora Sol"});
    EXPECT_EQ(transfer->control("Check1").text(), "Seleccionar Todos");
    EXPECT_EQ(transfer->control("BImprimir").text(), "&Importar");
}

TEST_F(ImportarETest, TheSelectionChainNeverOffersTheTargetsName)
{
    transfer->userPick("FEmpresa", "Constructora Sol");
    EXPECT_EQ(transfer->control("FCEmpresa").text(), "900");
    EXPECT_EQ(transfer->control("FObra").items(), QStringList({"Torre Norte", "Torre Sur"}));
    transfer->userPick("FObra", "Torre Sur");
    EXPECT_EQ(transfer->control("FCObra").text(), "3");
    // The sectors come sorted and the first one is selected at once, which already fills the list
    // box.
    EXPECT_EQ(transfer->control("FFRente").items(), QStringList({"Norte", "Unico"}));
    EXPECT_EQ(transfer->control("FFRente").text(), "Norte");
    EXPECT_EQ(transfer->control("FLista").items(), QStringList({"L2", "Todos"}));
    // "Todos" stands for no list: no element.
    transfer->userPick("FLista", "Todos");
    EXPECT_EQ(grid(), QStringList());
    transfer->userPick("FFRente", "Unico");
    EXPECT_EQ(transfer->control("FLista").items(), QStringList{"L2"}); // L1 of this site is not offered
    transfer->userPick("FLista", "L2");
    EXPECT_EQ(grid(), QStringList({"Columna|1|", "Viga|1|", "Viga|2|"}));
    // Another client empties what followed.
    transfer->userPick("FEmpresa", "Constructora Sol");
    EXPECT_EQ(grid(), QStringList());
    EXPECT_EQ(transfer->control("FLista").items(), QStringList());
}

TEST_F(ImportarETest, SeleccionarTodosMarksAndUnmarksEveryRow)
{
    chooseSource();
    transfer->userCheck("Check1", true);
    EXPECT_EQ(grid(), QStringList({"Columna|1|1", "Viga|1|1", "Viga|2|1"}));
    EXPECT_EQ(transfer->control("Check1").text(), "Desmarcar Todos");
    transfer->userCheck("Check1", false);
    EXPECT_EQ(grid(), QStringList({"Columna|1|0", "Viga|1|0", "Viga|2|0"}));
    EXPECT_EQ(transfer->control("Check1").text(), "Marcar Todos");
    // After unmarking all, one click on a mark cell sets it to 1.
    transfer->userCellClick("Elementos", 2, ImportarE::MarkColumn);
    EXPECT_EQ(transfer->cellText("Elementos", 2, ImportarE::MarkColumn), "1");
}

TEST_F(ImportarETest, AnElementTheTargetHasIsRefusedTheOtherCopiedInGridOrder)
{
    chooseSource();
    // Viga 1 is marked by editing and Viga 2 by clicking; both ways must count as marked for the
    // transfer.
    transfer->userCellEdit("Elementos", 2, ImportarE::MarkColumn, "1");
    transfer->userCellClick("Elementos", 3, ImportarE::MarkColumn);
    // The answers are queued in grid order, so the refusal of Viga 1 comes before the success for
    // Viga 2.
    here.dialogs.answerMessage(Answer::Ok, "Ya se Encuentra un Elemento con el Mismo Nombre Viga Numero 1");
    here.dialogs.answerMessage(Answer::Ok, "Se Importo el Elemento Viga Numero 2");
    transfer->userClick("BImprimir");
    EXPECT_EQ(here.dialogs.messages().at(0).icon, Icon::Error);
    EXPECT_EQ(here.dialogs.messages().at(1).icon, Icon::Information);

    // The rows of Viga 2 in the source's sector, under the target's key, the
    // rest as it was (row numbers, plan, mark, weights); L16-L25 are not carried.
    EXPECT_EQ(rows("Select Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Fila, Marca, Longitud, PesoT, L16 From ListaD "
                   "Where Lista='L1' And Obra='2' And Numero='2' Order By rowid"),
              QStringList({"900|2|Unico|L1|Viga|2|1|1|V2|300|29.82|<null>", "900|2|Unico|L1|Viga|2|P7|2|2|200|0|<null>"}));
    // Site 3 had six rows (four in L2 Unico, one in L2 Norte, one in L1) and still has them after
    // the copy.
    EXPECT_EQ(here.count("Select count(*) From ListaD Where Obra='3'"), 6); // the source is unchanged

    // The same again: refused.
    transfer->userCellEdit("Elementos", 2, ImportarE::MarkColumn, "0");
    here.dialogs.answerMessage(Answer::Ok, "Ya se Encuentra un Elemento con el Mismo Nombre Viga Numero 2");
    EXPECT_EQ(transfer->transfer(), 0);
}

TEST_F(ImportarETest, WithoutATargetNothingIsCopied)
{
    transfer->setTarget(ListKey{});
    chooseSource();
    transfer->userCheck("Check1", true);
    here.dialogs.answerMessage(Answer::Ok, "Elija en la Cartavarra la lista a la que se importan los elementos");
    EXPECT_EQ(transfer->transfer(), 0);
}

TEST(ImportarEEditor, TheElementButtonOpensItModallyWithTheEditorsList)
{
    Installation here;
    fillTransferData(here);
    auto* editor = qobject_cast<Form3*>(here.session.host->open("Form3"));
    ASSERT_NE(editor, nullptr);
    editor->userPick("FCliente", "Constructora Sol");
    editor->userPick("FObra", "Torre Norte");
    editor->userPick("FLista", "L1");
    // The element button asks first whether to copy; answering No leads to the question about
    // importing, and Yes opens the transfer.
    here.dialogs.answerMessage(Answer::No, "Desea copiar el elemento");
    here.dialogs.answerMessage(Answer::Yes, "Desea importar un elemento a la lista");
    editor->userClick("ImportarEle");
    auto* transfer = qobject_cast<ImportarE*>(here.session.host->find("ImportarE"));
    ASSERT_NE(transfer, nullptr);
    EXPECT_TRUE(transfer->modal());
    EXPECT_EQ(transfer->target().client, "900");
    EXPECT_EQ(transfer->target().site, "2");
    // The editor never picked a sector, yet the transfer receives Unico as the target's sector.
    EXPECT_EQ(transfer->target().sector, "Unico");
    EXPECT_EQ(transfer->target().list, "L1");
    EXPECT_EQ(here.dialogs.pending(), 0);
}

TEST(ImportarEEditor, TheWholeTransferThroughRunScript)
{
    Installation here;
    fillTransferData(here);
    const ScriptOutcome outcome = runScript(here.folder, R"(
open Form3
pick FCliente "Constructora Sol"
pick FObra "Torre Norte"
pick FLista "L1"
answer No
answer Sí
click ImportarEle
caption ImportarE
show FListaE
pick FEmpresa "Constructora Sol"
pick FObra "Torre Sur"
pick FFRente "Unico"
pick FLista "L2"
check Check1 1
show Check1
answer Aceptar
answer Aceptar
answer Aceptar
click BImprimir
click Terminar
windows
sql "select Elemento, Numero, count(*) from ListaD where Obra='2' group by Elemento, Numero"
)");
    // Result 0 means the whole script ran; errors and transcript are printed to show where it
    // stopped.
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString() << outcome.transcript.join('\n').toStdString();
    // Check1 marks all three elements, so the three Aceptar answers meet the messages in grid
    // order: Columna copied, Viga 1 refused, Viga 2 copied. The target then holds Columna 1 once,
    // Viga 1 once (its own row) and Viga 2 twice.
    const QStringList expected = {
        "caption ImportarE \"Importar Elementos\"",
        "show FListaE \"L1\" (deshabilitado)",
        "message information OK \"Se Importo el Elemento Columna Numero 1\" -> Aceptar",
        "message error OK \"Ya se Encuentra un Elemento con el Mismo Nombre Viga Numero 1\" -> Aceptar",
        "message information OK \"Se Importo el Elemento Viga Numero 2\" -> Aceptar",
        "    Columna,1,1",
        "    Viga,1,1",
        "    Viga,2,2",
    };
    for (const QString& line : expected)
        EXPECT_TRUE(outcome.transcript.contains(line)) << line.toStdString() << "\n" << outcome.transcript.join('\n').toStdString();
    // Once Terminar is clicked the transfer window is closed, so the window listing no longer
    // names it.
    EXPECT_FALSE(outcome.transcript.filter("windows").join("").contains("ImportarE"));
}
