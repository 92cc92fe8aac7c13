// The list merge of the imports against real files: exchange
// files written by our own export in one application folder, imported into
// another as one file, a folder of files, or the whole main database.
#include "ImportTestSupport.h"

#include "data/Database.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace cv;
using namespace cv::test;

namespace {

// Summary shown for a first import of Losa 1 into a receiver that knows neither its client nor its
// site.
const QString LosaSummary = "El cliente es: Constructora Sol La Obra es: Torre Norte La Cartavarra se llama: Losa 1";

// Each test gets a filled sender and an empty receiver. The receiver's scripted dialogs must be
// given every message before the import shows it.
class ImportTest : public ::testing::Test {
protected:
    // The body runs after sender, receiver and lists are all constructed, so fillSender can use
    // the lists' keys.
    ImportTest() { fillSender(sender, lists); }

    // Our own export of a sender's list into the sender's folder.
    QString exported(const ListKey& key, const QString& name = "envio")
    {
        const QString path = sender.folder.file("/" + name);
        sender.exportList(key, path);
        return path;
    }
    // Lists every entry, hidden ones included, so any working copy left in the receiver's folder
    // shows up as a difference.
    QStringList receiverFolder() const
    {
        return QDir(receiver.folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // Renders each row as its cells joined by '|'. SQL NULL becomes "<null>" so it cannot be
    // confused with an empty string.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = receiver.db().exec(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.value(i).isNull() ? "<null>" : q.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }

    Installation sender;
    Installation receiver;
    SenderLists lists;
};

} // namespace

// One exchange file carries the whole list: client, site, contact, header, bars, meshes and the
// client's shapes. The file must stay byte-identical, and the receiver folder must gain no
// entries.
TEST_F(ImportTest, ASingleFileBringsClientSiteContactsHeaderRowsMeshesAndShapes)
{
    const QString file = exported(lists.losa);
    const QByteArray before = fileHash(file);
    const QStringList folderBefore = receiverFolder();

    receiver.dialogs.answerMessage(Answer::Ok, LosaSummary);
    const ImportTally tally = receiver.imports().importFile(file);

    EXPECT_EQ(tally.merged(), 1);
    EXPECT_EQ(tally.newClients, QStringList{"Constructora Sol"});
    EXPECT_EQ(tally.newLists, QStringList{"Losa 1"});
    EXPECT_EQ(receiver.dialogs.pending(), 0);
    // Icon::None marks the summary as plain information, unlike the error icon of a duplicate.
    EXPECT_EQ(receiver.dialogs.messages().back().icon, Icon::None);
    EXPECT_EQ(rows("Select Codigo, Nombre, Consecutivo From Empresas"), QStringList{"C1|Constructora Sol|5"});
    EXPECT_EQ(rows("Select Empresa, Codigo, Nombre, FechaI From Obras"), QStringList{"C1|5|Torre Norte|2023-02-01"});
    EXPECT_EQ(rows("Select Empresa, Obra, Codigo, Nombre From ContactosObras"), QStringList{"C1|5|1|Ana"});
    // The header as the file carries it (the export dated it).
    EXPECT_EQ(rows("Select Cliente, Obra, Frente, Lista, OrdenC, Fecha, Observaciones From Lista"),
              QStringList{"C1|5|Unico|Losa 1|OC-7|2024-05-06|Llamar antes"});
    EXPECT_EQ(receiver.count("Select count(*) From ListaD Where Cliente='C1' And Obra='5' And Lista='Losa 1'"), 3);
    EXPECT_EQ(rows("Select Numero From DigitaMallas"), QStringList{"M1"});
    EXPECT_EQ(rows("Select Numero, Cantidad, GrafilLong From DigitaDMallas"), QStringList{"M1|4|5"});
    EXPECT_EQ(rows("Select Codigo From FigurasP Order By Codigo"), QStringList({"F1", "F2"}));
    // Weights from the local catalogue: 0.994 kg/m for No. 4, 1.552 for No. 5.
    auto weight = [&](const QString& sql) { return receiver.db().scalar(sql).toDouble(); };
    // The sender writes zero weights, so these values show the receiver computed them. Viga row 1
    // is 0.994 × 3 m × 10 = 29.82. PesoE of row 2 adds 1.552 × 1 m × 2 = 3.104 for 32.924, the
    // element's total so far. Zapata is 0.994 × 2 m × 1 = 1.988.
    EXPECT_NEAR(weight("Select PesoT From ListaD Where Elemento='Viga' And Fila=1"), 0.994 * 3 * 10, 1e-9);
    EXPECT_NEAR(weight("Select PesoE From ListaD Where Elemento='Viga' And Fila=2"), 0.994 * 3 * 10 + 1.552 * 2, 1e-9);
    EXPECT_NEAR(weight("Select PesoE From ListaD Where Elemento='Zapata'"), 0.994 * 2, 1e-9);

    // The file was only read, and no working copy stays anywhere.
    EXPECT_EQ(fileHash(file), before);
    EXPECT_EQ(receiverFolder(), folderBefore);
}

// The second import of the same file reports a duplicate with an error icon and leaves every table
// exactly as the first one left it.
TEST_F(ImportTest, TheSameFileTwiceIsRefusedAsDuplicateAndChangesNothing)
{
    const QString file = exported(lists.losa);
    receiver.dialogs.answerMessage(Answer::Ok, LosaSummary);
    receiver.imports().importFile(file);
    const QStringList after = receiver.everything();

    receiver.dialogs.answerMessage(Answer::Ok, "La Cartavarra No se Subio por que estaba DUPLICADA");
    const ImportTally tally = receiver.imports().importFile(file);
    EXPECT_EQ(tally.merged(), 0);
    EXPECT_EQ(tally.duplicates(), 1);
    EXPECT_TRUE(tally.newClients.isEmpty());
    EXPECT_EQ(receiver.dialogs.messages().back().icon, Icon::Error);
    EXPECT_EQ(receiver.everything(), after);
}

// With client, site and contact already present, the summary says both already existed. No second
// client or contact row is written.
TEST_F(ImportTest, AKnownClientAndSiteAreNamedAsAlreadyThere)
{
    receiver.addClient("C1", "Constructora Sol", 5);
    receiver.addSite("C1", "5", "Torre Norte");
    receiver.addContact("C1", "5", "1", "Ana");
    receiver.dialogs.answerMessage(Answer::Ok, "El cliente es: Constructora Sol y ya estaba Creado,  La Obra es: Torre Norte y ya "
                                               "estaba Creada,  La Cartavarra se llama: Losa 1");
    const ImportTally tally = receiver.imports().importFile(exported(lists.losa));
    EXPECT_EQ(tally.merged(), 1);
    EXPECT_TRUE(tally.newClients.isEmpty());
    EXPECT_EQ(receiver.count("Select count(*) From Empresas"), 1);
    EXPECT_EQ(receiver.count("Select count(*) From ContactosObras"), 1);
}

// The file's site code 5 belongs here to Bodega, so the site is re-coded. The client's counter at
// 7 would give 8, which is taken too, so the test expects 9 and the counter left at 9.
TEST_F(ImportTest, ASiteCodeTakenByAnotherSiteIsRecodedAndEverythingFollowsIt)
{
    receiver.addClient("C1", "Constructora Sol", 7);
    receiver.addSite("C1", "5", "Bodega");
    receiver.addSite("C1", "8", "Patio"); // the counter lags behind: 8 is taken too
    // Bodega's row, the first in the Obras dump, must come out untouched.
    const QStringList bodega = dump(receiver.db(), {"Obras"}).mid(0, 1);

    receiver.dialogs.answerMessage(Answer::Ok, ListMerge::siteClashText());
    receiver.dialogs.answerMessage(Answer::Ok, "El cliente es: Constructora Sol y ya estaba Creado,  La Obra es: Torre Norte La "
                                               "Cartavarra se llama: Losa 1");
    const QString file = exported(lists.losa);
    const QByteArray before = fileHash(file);
    const ImportTally tally = receiver.imports().importFile(file);

    ASSERT_EQ(tally.merged(), 1);
    EXPECT_TRUE(tally.outcomes.front().siteRecoded);
    EXPECT_EQ(tally.outcomes.front().key.site, "9");
    // The clash message comes before the summary and carries the error icon.
    EXPECT_EQ(receiver.dialogs.messages().front().icon, Icon::Error);
    EXPECT_EQ(receiver.count("Select Consecutivo From Empresas Where Codigo='C1'"), 9);
    EXPECT_EQ(rows("Select Codigo, Nombre From Obras Order By Codigo"), QStringList({"5|Bodega", "8|Patio", "9|Torre Norte"}));
    EXPECT_EQ(dump(receiver.db(), {"Obras"}).mid(0, 1), bodega);
    // Contacts, header, bars and both mesh tables all follow the new code 9.
    EXPECT_EQ(rows("Select Obra, Nombre From ContactosObras"), QStringList{"9|Ana"});
    EXPECT_EQ(rows("Select Obra From Lista"), QStringList{"9"});
    EXPECT_EQ(rows("Select Distinct Obra From ListaD"), QStringList{"9"});
    EXPECT_EQ(rows("Select Obra From DigitaMallas Union All Select Obra From DigitaDMallas"), QStringList({"9", "9"}));
    // The site was re-coded on the rows written, never in the file.
    EXPECT_EQ(fileHash(file), before);
}

// The first import re-codes Torre Norte away from Bodega's 5. The second must match that site by
// name, so no clash message is queued and the list comes out a duplicate.
TEST_F(ImportTest, ImportingTwiceWithClashingSiteNamesFindsTheRecodedSite)
{
    receiver.addClient("C1", "Constructora Sol", 0);
    receiver.addSite("C1", "5", "Bodega");
    const QString file = exported(lists.losa);
    receiver.dialogs.answerMessage(Answer::Ok, ListMerge::siteClashText());
    receiver.dialogs.answerMessage(Answer::Ok);
    receiver.imports().importFile(file);
    const QStringList after = receiver.everything();

    // The second time the site of that name is found: no new site, and the list is a duplicate.
    receiver.dialogs.answerMessage(Answer::Ok, ListMerge::duplicateText());
    const ImportTally tally = receiver.imports().importFile(file);
    EXPECT_EQ(tally.duplicates(), 1);
    EXPECT_EQ(receiver.everything(), after);
    EXPECT_EQ(receiver.dialogs.pending(), 0);
}

// Duplicate detection here ignores the sector: a header Losa 1 under "Sector A" blocks the file's
// Losa 1 under "Unico".
TEST_F(ImportTest, AListNameTakenInAnotherSectorIsADuplicate)
{
    receiver.addClient("C1", "Constructora Sol", 5);
    receiver.addSite("C1", "5", "Torre Norte");
    receiver.addHeader(ListKey{"C1", "5", "Sector A", "Losa 1"});
    const QStringList before = receiver.everything();
    receiver.dialogs.answerMessage(Answer::Ok, ListMerge::duplicateText());
    EXPECT_EQ(receiver.imports().importFile(exported(lists.losa)).duplicates(), 1);
    EXPECT_EQ(receiver.everything(), before);
}

// With the header deleted from the exchange file, only bars remain. The import creates a header
// from the key alone, with NULL order and date.
TEST_F(ImportTest, AListWithoutHeaderGetsABareHeaderAndItsRows)
{
    const QString file = exported(lists.losa);
    {
        // Scoped, so the exchange Database object is gone before the import opens the same file.
        Database exchange;
        exchange.open(file);
        exchange.exec("Delete From Lista");
    }
    receiver.dialogs.answerMessage(Answer::Ok, LosaSummary);
    receiver.imports().importFile(file);
    EXPECT_EQ(rows("Select Cliente, Obra, Frente, Lista, OrdenC, Fecha From Lista"), QStringList{"C1|5|Unico|Losa 1|<null>|<null>"});
    EXPECT_EQ(receiver.count("Select count(*) From ListaD"), 3);
}

// Dropping the shape and mesh tables from the file must not stop the bars from merging.
TEST_F(ImportTest, AFileWithoutShapeOrMeshTablesStillImports)
{
    const QString file = exported(lists.losa);
    {
        Database exchange;
        exchange.open(file);
        for (const char* table : {"FigurasP", "DigitaMallas", "DigitaDMallas"})
            exchange.exec(QString("Drop Table ") + table);
    }
    receiver.dialogs.answerMessage(Answer::Ok, LosaSummary);
    EXPECT_EQ(receiver.imports().importFile(file).merged(), 1);
    EXPECT_EQ(receiver.count("Select count(*) From ListaD"), 3);
}

// The trigger aborts the insert of the Zapata bar, third after the two Viga rows. The whole import
// must roll back, and the failure appears both as a message and in tally.problems.
TEST_F(ImportTest, AFailureHalfWayLeavesTheMainDatabaseAsItWas)
{
    // The third row cannot be written: everything before it goes too.
    receiver.db().exec("Create Trigger Falla Before Insert On ListaD When New.Elemento='Zapata' "
                       "Begin Select Raise(Abort, 'disco lleno'); End");
    const QStringList before = receiver.everything();
    receiver.dialogs.answerMessage(Answer::Ok, "No se pudo importar envio: disco lleno");
    const ImportTally tally = receiver.imports().importFile(exported(lists.losa));
    EXPECT_EQ(tally.merged(), 0);
    EXPECT_EQ(tally.problems, QStringList{"No se pudo importar envio: disco lleno"});
    EXPECT_EQ(receiver.everything(), before);
    EXPECT_EQ(receiver.dialogs.pending(), 0);
}

// With no client rows in the file, the list can attach only to a client of the same code already
// here. The first attempt fails and changes nothing; the second succeeds after addClient.
TEST_F(ImportTest, RowsOfAClientTheFileLacksNeedThatClientHere)
{
    const QString file = exported(lists.losa);
    {
        Database exchange;
        exchange.open(file);
        exchange.exec("Delete From Empresas");
    }
    const QStringList before = receiver.everything();
    receiver.dialogs.answerMessage(
        Answer::Ok, "El archivo envio trae una Cartavarra del cliente C1 sin los datos de ese cliente, y el cliente no existe aquí");
    EXPECT_EQ(receiver.imports().importFile(file).merged(), 0);
    EXPECT_EQ(receiver.everything(), before);

    // With the client known here, the list comes in under it.
    receiver.addClient("C1", "Constructora Sol", 5);
    receiver.dialogs.answerMessage(Answer::Ok, "El cliente es: Constructora Sol y ya estaba Creado,  La Obra es: Torre Norte La "
                                               "Cartavarra se llama: Losa 1");
    EXPECT_EQ(receiver.imports().importFile(file).merged(), 1);
}

// The folder mixes two exchange files, a text note, an empty file, a cut exchange file and a
// subfolder. Progress counts five files, and the subfolder's file is neither merged nor reported,
// so c, d and e give the three problems.
TEST_F(ImportTest, AFolderMergesEveryExchangeFileAndNamesEveryOtherFile)
{
    QDir(sender.folder.path()).mkpath("recibidos/sub");
    exported(lists.losa, "recibidos/a-losa");
    exported(lists.muro, "recibidos/b-muro");
    sender.folder.write("/recibidos/c-notas.txt", "Pedido de la semana\n");
    sender.folder.write("/recibidos/d-vacio", "");
    exported(lists.vigas, "vigas");
    QFile whole(sender.folder.file("/vigas"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // Only the first half of the vigas export, cut at size / 2.
    sender.folder.write("/recibidos/e-cortado", whole.read(whole.size() / 2));
    sender.folder.write("/recibidos/sub/f-envio", "otro");

    receiver.dialogs.answerMessage(Answer::Ok, LosaSummary);
    receiver.dialogs.answerMessage(Answer::Ok, "El cliente es: Obras Ñandú La Obra es: Casa Ñ La Cartavarra se llama: Muro");
    receiver.dialogs.answerMessage(Answer::Ok, "El archivo c-notas.txt no es una base de datos de Cartavarra\nSe sigue con el "
                                               "siguiente archivo.");
    receiver.dialogs.answerMessage(Answer::Ok, "El archivo d-vacio está vacío\nSe sigue con el siguiente archivo.");
    receiver.dialogs.answerMessage(Answer::Ok, "El archivo e-cortado está dañado o no es una base de datos");
    const ImportTally tally = receiver.imports().importFolder(sender.folder.file("/recibidos"));

    EXPECT_EQ(receiver.dialogs.failures(), QStringList());
    EXPECT_EQ(receiver.dialogs.pending(), 0);
    EXPECT_EQ(tally.merged(), 2);
    EXPECT_EQ(tally.problems.size(), 3);
    EXPECT_EQ(tally.newClients, QStringList({"Constructora Sol", "Obras Ñandú"}));
    EXPECT_TRUE(receiver.dialogs.transcript().contains("progress \"Importar Cartavarra\" 5"));
    // The folder kind carries no meshes or client shapes.
    EXPECT_EQ(receiver.count("Select count(*) From FigurasP"), 0);
    EXPECT_EQ(receiver.count("Select count(*) From DigitaMallas"), 0);
}

// cancelProgressAt(1) cancels when the second of three files is due. a-losa stays merged, b-muro
// and c-vigas never come in, and the tally is flagged cancelled.
TEST_F(ImportTest, CancellingAFolderImportKeepsTheFilesDone)
{
    QDir(sender.folder.path()).mkpath("recibidos");
    exported(lists.losa, "recibidos/a-losa");
    exported(lists.muro, "recibidos/b-muro");
    exported(lists.vigas, "recibidos/c-vigas");
    receiver.dialogs.cancelProgressAt(1);
    receiver.dialogs.answerMessage(Answer::Ok, LosaSummary);
    const ImportTally tally = receiver.imports().importFolder(sender.folder.file("/recibidos"));
    EXPECT_TRUE(tally.cancelled);
    EXPECT_EQ(tally.merged(), 1);
    EXPECT_EQ(rows("Select Lista From Lista"), QStringList{"Losa 1"});
    EXPECT_TRUE(receiver.dialogs.transcript().contains("progress cancel \"Importando b-muro (2 de 3)\""));
}

// The checkpoint folds the sender's write-ahead log into Ulmec.mdb before hashing. The later
// comparison then shows the import only read the file.
TEST_F(ImportTest, AnotherDatabaseBringsEveryListWithOneMessageAndStaysUnchanged)
{
    const QString other = sender.folder.file("/Ulmec.mdb");
    sender.db().exec("Pragma wal_checkpoint");
    const QByteArray before = fileHash(other);
    receiver.dialogs.answerMessage(Answer::Ok, "Se ha importado la Base de Datos");
    const ImportTally tally = receiver.imports().importDatabase(other);

    EXPECT_EQ(tally.merged(), 3);
    EXPECT_EQ(receiver.dialogs.pending(), 0);
    // One message for all three lists, shown at the end.
    EXPECT_EQ(receiver.dialogs.messages().size(), 1u);
    EXPECT_EQ(rows("Select Cliente, Obra, Lista From Lista Order By Lista"),
              QStringList({"C1|5|Losa 1", "C2|1|Muro", "C1|5|Vigas"}));
    // Five bars: three of Losa 1, one of Muro, one of Vigas.
    EXPECT_EQ(receiver.count("Select count(*) From ListaD"), 5);
    EXPECT_EQ(receiver.count("Select count(*) From FigurasP"), 0); // not carried by this kind
    // Vigas: 0.994 × 5 m × 4 = 19.88, computed by the receiver.
    EXPECT_NEAR(receiver.db().scalar("Select PesoT From ListaD Where Lista='Vigas'").toDouble(), 0.994 * 5 * 4, 1e-9);
    EXPECT_EQ(fileHash(other), before);

    // A second time every list is there already: nothing changes.
    const QStringList after = receiver.everything();
    receiver.dialogs.answerMessage(Answer::Ok, "Se ha importado la Base de Datos");
    EXPECT_EQ(receiver.imports().importDatabase(other).duplicates(), 3);
    EXPECT_EQ(receiver.everything(), after);
}

// With the counter at 0, the clashing site becomes 1. Losa 1 brings the one clash message, and
// Vigas, on the same site, finds it by name, so both lists land on site 1.
TEST_F(ImportTest, AnotherDatabaseWithAClashingSiteGivesEachListItsSiteOnce)
{
    receiver.addClient("C1", "Constructora Sol", 0);
    receiver.addSite("C1", "5", "Bodega");
    receiver.dialogs.answerMessage(Answer::Ok, ListMerge::siteClashText());
    receiver.dialogs.answerMessage(Answer::Ok, "Se ha importado la Base de Datos");
    const ImportTally tally = receiver.imports().importDatabase(sender.folder.file("/Ulmec.mdb"));
    EXPECT_EQ(tally.merged(), 3);
    // The site is re-coded once; the second list of that site finds it by name.
    EXPECT_EQ(rows("Select Codigo, Nombre From Obras Where Empresa='C1' Order By Codigo"), QStringList({"1|Torre Norte", "5|Bodega"}));
    EXPECT_EQ(rows("Select Obra, Lista From Lista Where Cliente='C1' Order By Lista"), QStringList({"1|Losa 1", "1|Vigas"}));
    EXPECT_EQ(receiver.dialogs.pending(), 0);
}

// Huerfana has a header and a bar but no C9 client or site rows. It is named in one message before
// the closing one, while the other three lists still merge.
TEST_F(ImportTest, ListsOfAnotherDatabaseThatCannotBeMergedAreNamedAtTheEnd)
{
    // A list whose client and site rows are missing in that database.
    sender.addHeader(ListKey{"C9", "3", "Unico", "Huerfana"});
    sender.addBar(ListKey{"C9", "3", "Unico", "Huerfana"}, "Viga", 1);
    receiver.dialogs.answerMessage(Answer::Ok, "Estas Cartavarras de Ulmec.mdb no se pudieron importar:\nHuerfana (cliente C9, obra 3): "
                                               "El archivo Ulmec.mdb trae una Cartavarra del cliente C9 sin los datos de ese cliente, "
                                               "y el cliente no existe aquí");
    receiver.dialogs.answerMessage(Answer::Ok, "Se ha importado la Base de Datos");
    const ImportTally tally = receiver.imports().importDatabase(sender.folder.file("/Ulmec.mdb"));
    EXPECT_EQ(tally.merged(), 3);
    EXPECT_EQ(receiver.dialogs.failures(), QStringList());
    EXPECT_EQ(receiver.count("Select count(*) From ListaD Where Cliente='C9'"), 0);
}

// The text reaches the sender through bound values. The import must store it as a plain value: one
// matching bar, and still three bars in ListaD.
TEST_F(ImportTest, ValuesWithApostrophesAndSqlTravelAsValues)
{
    const QString hostile = "O'Brien'; Delete From ListaD; --";
    sender.db().exec("Update Empresas Set Nombre=? Where Codigo='C1'", {hostile});
    sender.db().exec("Update ListaD Set Elemento=? Where Elemento='Zapata'", {hostile});
    receiver.dialogs.answerMessage(Answer::Ok, "El cliente es: " + hostile + " La Obra es: Torre Norte La Cartavarra se llama: Losa 1");
    EXPECT_EQ(receiver.imports().importFile(exported(lists.losa)).merged(), 1);
    EXPECT_EQ(receiver.count("Select count(*) From ListaD Where Elemento=?", {hostile}), 1);
    EXPECT_EQ(receiver.count("Select count(*) From ListaD"), 3);
}

// TMPDIR points at an empty temporary folder during good, duplicate, broken, whole-database and,
// when present, Access imports. Every working copy must be gone afterwards.
TEST_F(ImportTest, NoWorkingCopyOutlivesAnImportWhateverTheOutcome)
{
    QTemporaryDir temp;
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    const QString good = exported(lists.losa);
    sender.folder.write("/malo", "no soy una base de datos");
    receiver.dialogs.answerMessage(Answer::Ok, LosaSummary);
    receiver.imports().importFile(good);
    receiver.dialogs.answerMessage(Answer::Ok, ListMerge::duplicateText());
    receiver.imports().importFile(good);
    receiver.dialogs.answerMessage(Answer::Ok);
    receiver.imports().importFile(sender.folder.file("/malo"));
    receiver.dialogs.answerMessage(Answer::Ok);
    receiver.imports().importDatabase(sender.folder.file("/Ulmec.mdb"));
    const QString nwind = QDir(QStringLiteral(CV_ACCESS_FIXTURES)).filePath("nwind.mdb");
    if (QFile::exists(nwind)) {
        receiver.dialogs.answerMessage(Answer::Ok);
        receiver.imports().importFile(nwind);
    }
    // Restores the previous TMPDIR, or unsets it if there was none, so later tests see the
    // environment as before.
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    EXPECT_EQ(receiver.dialogs.pending(), 0);
}
