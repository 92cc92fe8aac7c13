/*
 * Drives ExportForProduction through the ExportTest fixture with scripted dialog answers, then
 * opens the written exchange file and checks row counts and column values table by table. Answers
 * are queued in the order the export asks for them: the weight summary, the annealed-wire question
 * when it is asked, the save dialog and the closing message. An answer given with a text must
 * match the message shown. Besides the file's content, the tests check that the main tables, the
 * template and the application folder are left as they were, and that the busy indicator ends
 * balanced.
 */
#include "ExportTestSupport.h"

#include "data/Schema.h"

#include <QDate>
#include <QFile>

using namespace cv;
using namespace cv::test;

namespace {
// The main tables whose dump must be the same before and after each export.
const QStringList MainTables{"Empresas", "Obras", "Lista", "ListaD", "ContactosObras", "FigurasP", "DigitaMallas",
                             "DigitaDMallas", "ValidaMarca", "Departamentos"};

// Builds the expected summary text: one line per element joined with \r, then a tab-separated
// total ending in Kg.
QString summary(const QString& lines, const QString& total)
{
    return "En esta Cartavarra esta enviando para produccion los siguientes Elementos: \r" + lines + "\r\tTotal               \t"
        + total + " Kg.";
}

// Reads a value by its position in the exchange schema, so rows must come in schema column order
// and the name must exist there.
QVariant column(const std::vector<QVariantList>& table, int row, const QString& tableName, const QString& name)
{
    const QStringList names = Schema::exchangeTable(tableName)->columnNames();
    return table.at(row).at(names.indexOf(name));
}
} // namespace

TEST_F(ExportTest, WritesTheEightTablesWithTheirDefaultsAndTellsWhereToMail)
{
    addBar("VIGA", 1);
    addBar("VIGA", 2, {{"PesoT", 1200.4}, {"Calidad", QVariant()}, {"M2", "B"}, {"T2", "G"}, {"L2", 0}});
    addBar("COLUMNA", 1, {{"PesoT", 50}});
    insertRow(db, "ListaD", {{"Tipo", "PS"}, {"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "Unico"}, {"Lista", "Losa 1"},
                             {"Elemento", "Productos Stock"}, {"Numero", "PS001"}, {"Plano", "001"}, {"Fila", 1},
                             {"Marca", "01"}, {"Cantidad", 25}, {"PesoT", 25}});
    // Two mesh headers are stored, but only one reaches the file, as checked below.
    insertRow(db, "DigitaMallas", {{"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "Unico"}, {"Lista", "Losa 1"}});
    insertRow(db, "DigitaMallas", {{"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "Unico"}, {"Lista", "Losa 1"}, {"Numero", "2"}});
    insertRow(db, "DigitaDMallas", {{"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "Unico"}, {"Lista", "Losa 1"},
                                    {"Numero", "1"}, {"Fila", 1}, {"Cantidad", 4}, {"DimLong", 600}});
    const QStringList before = dump(db, MainTables);
    const QStringList entries = appFolderEntries();

    // Elements are listed COLUMNA, then VIGA, with Productos Stock last. The total is 50 + 1,498 +
    // 25 = 1573.
    dialogs.answerMessage(Answer::Yes, summary("\tCOLUMNA             \t50 Kg.\r\tVIGA                \t1,498 Kg.\r"
                                               "\tProductos Stock     \t25 Kg.\r",
                                               "1573"));
    dialogs.answerFile(out());
    const QString mail = "Para enviar a Korvel Ulmec el archivo " + out()
        + " Por favor cree un correo electronico con destino a cundinamarca@korvel.example y adjuntelo";
    dialogs.answerMessage(Answer::Ok, mail);
    const ExportOutcome outcome = runExport();

    ASSERT_EQ(outcome.result, ExportResult::Sent) << outcome.error.toStdString();
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    EXPECT_EQ(dialogs.pending(), 0);
    // The closing mailing message is shown as a warning.
    EXPECT_EQ(dialogs.messages().back().icon, Icon::Warning);
    // The busy indicator was shown at least once and every show was matched by a hide.
    EXPECT_EQ(dialogs.busyDepth(), 0);
    EXPECT_GE(dialogs.busyCount(), 1);
    // Neither the main tables nor the application folder are changed by the export.
    EXPECT_EQ(dump(db, MainTables), before);
    EXPECT_EQ(appFolderEntries(), entries);

    // Positional tables carry the columns of the format in its order.
    Database written;
    written.open(out(), Database::Mode::ReadOnly);
    for (const char* table : {"Empresas", "Obras", "Lista", "DigitaDMallas", "ContactosObras"})
        EXPECT_EQ(written.columns(table), Schema::exchangeTable(table)->columnNames()) << table;
    written.close();

    const auto empresas = rows(out(), "Empresas");
    ASSERT_EQ(empresas.size(), 1u);
    EXPECT_EQ(column(empresas, 0, "Empresas", "Nombre"), "Constructora Sol");
    EXPECT_EQ(column(empresas, 0, "Empresas", "Nit").toLongLong(), 900123);
    EXPECT_TRUE(column(empresas, 0, "Empresas", "Cc").isNull());       // a missing number stays missing
    EXPECT_EQ(column(empresas, 0, "Empresas", "Fax").toString(), ""); // a missing text is empty

    const auto obras = rows(out(), "Obras");
    ASSERT_EQ(obras.size(), 1u);
    // Dates are written as yyyy-MM-dd text.
    EXPECT_EQ(column(obras, 0, "Obras", "FechaI"), "2023-02-01");
    // These numeric columns are written as zero rather than left null.
    for (const char* zero : {"DuracionE", "ConsumoT", "CertC", "GruaDe", "Tiempo", "Frentes", "HoraLLegada"})
        EXPECT_EQ(column(obras, 0, "Obras", zero).toInt(), 0) << zero;
    EXPECT_FALSE(column(obras, 0, "Obras", "HoraLLegada").isNull());
    EXPECT_EQ(column(obras, 0, "Obras", "Camion10").toInt(), 1);

    // The header's three dates are set to the day of the export.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const auto lista = rows(out(), "Lista");
    ASSERT_EQ(lista.size(), 1u);
    for (const char* date : {"Fecha", "Desde", "Hasta"})
        EXPECT_EQ(column(lista, 0, "Lista", date).toString(), today) << date;
    // These blank text columns default to a single space.
    for (const char* space : {"Identificacion", "Zona", "Plano"})
        EXPECT_EQ(column(lista, 0, "Lista", space).toString(), " ") << space;
    EXPECT_EQ(column(lista, 0, "Lista", "PesoE").toInt(), 0);
    EXPECT_FALSE(column(lista, 0, "Lista", "PesoE").isNull());
    EXPECT_EQ(column(lista, 0, "Lista", "OrdenC"), "OC-7");

    const auto listaD = rows(out(), "ListaD");
    ASSERT_EQ(listaD.size(), 4u);
    // ListaD rows keep their stored order, so row 1 is the second VIGA.
    EXPECT_EQ(column(listaD, 1, "ListaD", "PesoT").toDouble(), 1200.4);
    // A null Calidad becomes a single space, M3 becomes empty and T3 becomes a space, so text
    // defaults differ by column.
    EXPECT_EQ(column(listaD, 1, "ListaD", "Calidad").toString(), " ");
    EXPECT_EQ(column(listaD, 1, "ListaD", "Imagen").toString(), " ");
    EXPECT_EQ(column(listaD, 1, "ListaD", "M3").toString(), "");
    EXPECT_EQ(column(listaD, 1, "ListaD", "T3").toString(), " ");
    EXPECT_FALSE(column(listaD, 1, "ListaD", "L15").isNull());
    EXPECT_EQ(column(listaD, 1, "ListaD", "L15").toInt(), 0);
    EXPECT_EQ(column(listaD, 1, "ListaD", "LongitudR").toInt(), 0);
    EXPECT_EQ(column(listaD, 0, "ListaD", "Longitud").toInt(), 300);
    // Row 3 is the Productos Stock row.
    EXPECT_EQ(column(listaD, 3, "ListaD", "Diametro").toString(), " ");

    const auto mallas = rows(out(), "DigitaMallas");
    ASSERT_EQ(mallas.size(), 1u);
    // The fifth column is read by position.
    EXPECT_EQ(mallas[0].at(4).toString(), " ");
    const auto lineas = rows(out(), "DigitaDMallas");
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(column(lineas, 0, "DigitaDMallas", "DimLong").toInt(), 600);
    EXPECT_EQ(column(lineas, 0, "DigitaDMallas", "CuantiaTransversal").toInt(), 0);
    EXPECT_FALSE(column(lineas, 0, "DigitaDMallas", "CuantiaTransversal").isNull());

    EXPECT_EQ(rows(out(), "ContactosObras").size(), 1u);
    EXPECT_EQ(rows(out(), "FigurasP").size(), 2u); // every shape of the client, none of another
}

TEST_F(ExportTest, ListWithoutRowsStillCarriesClientSiteHeaderContactsAndShapes)
{
    // With no bar rows the summary has no lines and a total of 0.
    dialogs.answerMessage(Answer::Yes, summary("", "0"));
    dialogs.answerMessage(Answer::Yes, "Se ha detectado que no ha pedido Alambre Recocido en rollo, Desea pedirlo?");
    dialogs.answerFile(out());
    dialogs.answerMessage(Answer::Ok);
    const ExportOutcome outcome = runExport();
    ASSERT_EQ(outcome.result, ExportResult::Sent) << outcome.error.toStdString();
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    // Even with the wire question answered Yes, wireAdded stays false and ListaD stays empty here.
    EXPECT_FALSE(outcome.wireAdded);
    EXPECT_EQ(rows(out(), "Empresas").size(), 1u);
    EXPECT_EQ(rows(out(), "Obras").size(), 1u);
    EXPECT_EQ(rows(out(), "Lista").size(), 1u);
    EXPECT_EQ(rows(out(), "ContactosObras").size(), 1u);
    EXPECT_EQ(rows(out(), "FigurasP").size(), 2u);
    EXPECT_EQ(rows(out(), "ListaD").size(), 0u);
}

TEST_F(ExportTest, MissingClientAndHeaderAreLeftOut)
{
    // Without a client row or a list header, those tables are written empty while the bars are
    // still sent.
    db.exec("Delete From Empresas");
    db.exec("Delete From Lista");
    addBar("VIGA", 1, {{"Marca", "x"}});
    insertRow(db, "ListaD", {{"Tipo", "PS"}, {"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "Unico"}, {"Lista", "Losa 1"},
                             {"Elemento", "Productos Stock"}, {"Marca", "01"}, {"Cantidad", 25}, {"PesoT", 25}});
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerFile(out());
    dialogs.answerMessage(Answer::Ok);
    ASSERT_EQ(runExport().result, ExportResult::Sent);
    EXPECT_EQ(rows(out(), "Empresas").size(), 0u);
    EXPECT_EQ(rows(out(), "Lista").size(), 0u);
    EXPECT_EQ(rows(out(), "ListaD").size(), 2u);
}

TEST_F(ExportTest, CancellingTheSaveDialogLeavesNoWorkingFile)
{
    const QStringList entries = appFolderEntries();
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::No); // no annealed wire
    // nullopt stands for closing the save dialog without choosing a file.
    dialogs.answerFile(std::nullopt);
    EXPECT_EQ(runExport().result, ExportResult::Cancelled);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(appFolderEntries(), entries);
    EXPECT_EQ(dialogs.busyDepth(), 0);
}

TEST_F(ExportTest, DepartmentWithoutMailNamesTheGeneralMailbox)
{
    // With the department's Correo empty, the address comes from settings.exportMailbox.
    db.exec("Update Departamentos Set Correo='' Where Nombre='Cundinamarca Test'");
    session.context.settings.exportMailbox = "pedidos@korvel.example";
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::No);
    dialogs.answerFile(out());
    dialogs.answerMessage(Answer::Ok, "Para enviar a Korvel Ulmec el archivo " + out()
                                          + " Por favor cree un correo electronico con destino a pedidos@korvel.example y adjuntelo");
    EXPECT_EQ(runExport().mailbox, "pedidos@korvel.example");
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

TEST_F(ExportTest, NamesThatSpellTheMainDatabaseNeverReplaceIt)
{
    names = {"U", "lme", "c", "Unico", false}; // the file name "Ulmec": its working database would be Ulmec.mdb
    addBar("VIGA", 1);
    const QStringList before = dump(db, MainTables);
    // The template's bytes are kept to prove the export did not write into it.
    QFile templateFile(folder.file("/Envios"));
    ASSERT_TRUE(templateFile.open(QIODevice::ReadOnly));
    const QByteArray templateBytes = templateFile.readAll();
    templateFile.close();
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::No);
    dialogs.answerFile(out());
    dialogs.answerMessage(Answer::Ok);
    ASSERT_EQ(runExport().result, ExportResult::Sent);
    EXPECT_EQ(dump(db, MainTables), before);
    ASSERT_TRUE(templateFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(templateFile.readAll(), templateBytes);
}

TEST_F(ExportTest, SavingOverTheMainDatabaseIsRefused)
{
    addBar("VIGA", 1);
    const QStringList before = dump(db, MainTables);
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::No);
    // Choosing the main database file as the target fails with an error message and leaves the
    // data unchanged.
    dialogs.answerFile(folder.file("/Ulmec.mdb"));
    dialogs.answerMessage(Answer::Ok, "No se puede guardar el envío sobre " + folder.file("/Ulmec.mdb"));
    EXPECT_EQ(runExport().result, ExportResult::Failed);
    EXPECT_EQ(dump(db, MainTables), before);
    EXPECT_EQ(dialogs.messages().back().icon, Icon::Error);
}

TEST_F(ExportTest, AnExistingFileAtTheChosenPathIsReplaced)
{
    // A file already at the chosen path is replaced without a question.
    folder.write("/salida/envio", "old contents");
    addBar("VIGA", 1);
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::No);
    dialogs.answerFile(out());
    dialogs.answerMessage(Answer::Ok);
    ASSERT_EQ(runExport().result, ExportResult::Sent);
    EXPECT_EQ(rows(out(), "ListaD").size(), 1u);
}

TEST_F(ExportTest, TemplateWithAnotherColumnOrderFailsWithoutLeavingFiles)
{
    {
        Database envios;
        envios.open(folder.file("/Envios"));
        // Empresas is replaced with a table of different columns. The check happens before the
        // save dialog, since no file answer is queued.
        envios.exec("Drop Table Empresas");
        envios.exec("Create Table Empresas (Nombre TEXT, Codigo TEXT)");
    }
    const QStringList entries = appFolderEntries();
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::No);
    dialogs.answerMessage(Answer::Ok, "La tabla Empresas de la plantilla Envios no tiene las columnas esperadas");
    const ExportOutcome outcome = runExport();
    EXPECT_EQ(outcome.result, ExportResult::Failed);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    EXPECT_EQ(appFolderEntries(), entries);
    EXPECT_FALSE(QFile::exists(out()));
    EXPECT_EQ(dialogs.busyDepth(), 0);
}

TEST_F(ExportTest, KeysWithApostrophesAndSqlAreStoredAsTyped)
{
    // The list name and the client code hold quotes and SQL text. They must be stored exactly as
    // typed.
    key = {"O'Brien", "5", "Unico", "'; delete from ListaD; --"};
    insertRow(db, "Empresas", {{"Codigo", "O'Brien"}, {"Nombre", "O'Brien & Cía"}});
    insertRow(db, "Obras", {{"Empresa", "O'Brien"}, {"Codigo", "5"}, {"Nombre", "Sitio"}, {"Centimetros", 1}});
    addBar("VIGA D'1", 1);
    // This bar belongs to client C1, not to the exported key, so it stays out of the file.
    addBar("OTRA", 1, {{"Cliente", "C1"}, {"Lista", "Losa 1"}});
    const int all = db.scalar("Select Count(*) From ListaD").toInt();
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::No);
    dialogs.answerFile(out());
    dialogs.answerMessage(Answer::Ok);
    ASSERT_EQ(runExport().result, ExportResult::Sent);
    // The ListaD row count is unchanged, so the SQL text in the list name did not run as a
    // statement.
    EXPECT_EQ(db.scalar("Select Count(*) From ListaD").toInt(), all);
    const auto written = rows(out(), "ListaD");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(column(written, 0, "ListaD", "Lista"), "'; delete from ListaD; --");
    EXPECT_EQ(column(written, 0, "ListaD", "Elemento"), "VIGA D'1");
    EXPECT_EQ(column(rows(out(), "Empresas"), 0, "Empresas", "Nombre"), "O'Brien & Cía");
}
