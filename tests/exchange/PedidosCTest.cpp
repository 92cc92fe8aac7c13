/*
 * Tests the order-sending form: picking client, site, sector and list loads that list header's
 * order data into the fields, and Enviar runs checks (weight summary, wire question, decimetre
 * warning, delivery date) before storing the edited data in the header and writing an exchange
 * file whose Lista row carries them. A fixed clock makes the fields that show today predictable.
 * Scripted dialogs supply every answer in the order the form asks, so each test also checks how
 * far a creation went: Declined, Stopped, Cancelled, Failed or Sent. The mailbox named at the end
 * comes from the site's department, or from the settings when there is none.
 */
#include "ExportTestSupport.h"

#include "data/Schema.h"
#include "exchange/PedidosC.h"
#include "forms/WindowHost.h"

#include <QDate>

using namespace cv;
using namespace cv::test;

namespace {
// Asked on every creation that passes the weight summary; No lets the creation go on without
// adding wire.
const QString WireQuestion = "Se ha detectado que no ha pedido Alambre Recocido en rollo, Desea pedirlo?";

// The exchange file gives rows as positional values, so a column is found by its index in the
// exchange schema's Lista columns.
QVariant column(const std::vector<QVariantList>& table, int row, const QString& name)
{
    return table.at(row).at(Schema::exchangeTable("Lista")->columnNames().indexOf(name));
}

// The last message of a creation: the saved path and the mailbox to send it to.
QString mailInstruction(const QString& path, const QString& address)
{
    return "Para enviar a Korvel Ulmec el archivo " + path + " Por favor cree un correo electronico con destino a "
        + address + " y adjuntelo";
}

class PedidosCTest : public ExportTest {
protected:
    PedidosCTest()
    {
        // A fixed clock, so the date fields that show today have a known value.
        session.context.clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(9, 30)); };
        // The list gets a single row, which the file and the row count depend on.
        addBar("VIGA", 1);
        form.load();
    }

    // Client, site, sector and list, as the user picks them.
    void choose(const QString& sector = "Unico", const QString& list = "Losa 1")
    {
        form.userPick("FEmpresa", "Constructora Sol");
        form.userPick("FObra", "Torre Norte");
        if (form.control("FFRente").text() != sector)
            form.userPick("FFRente", sector);
        form.userPick("FLista", list);
    }

    // The answers of a creation that passes every check and saves to out().
    void expectCreation(const QString& address = "cundinamarca@korvel.example")
    {
        dialogs.answerMessage(Answer::Yes); // weight summary
        dialogs.answerMessage(Answer::No, WireQuestion);
        dialogs.answerFile(out());
        dialogs.answerMessage(Answer::Ok, mailInstruction(out(), address));
    }

    QVariant header(const QString& column, const QString& sector = "Unico", const QString& list = "Losa 1")
    {
        // Sector and list are bound; only the column name is pasted into the SQL.
        return db.scalar("Select " + column + " From Lista Where Cliente='C1' And Obra='5' And Frente=? And Lista=?",
                         {sector, list});
    }

    void expectDialogsDone()
    {
        EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
        EXPECT_EQ(dialogs.pending(), 0);
    }

    PedidosC form{session.context};
};
} // namespace

TEST_F(PedidosCTest, OpensFromTheMainMenuWithTodayInEveryDateField)
{
    // Registering the order forms lets the host open PedidosC by name.
    registerOrderForms();
    FormModel* opened = session.host->open("PedidosC");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->caption(), "Enviar Pedidos a Korvel Ulmec");
    EXPECT_EQ(form.control("Enviar").text(), "&Crear Archivo");
    EXPECT_EQ(form.control("Command1").text(), "&Correo");
    EXPECT_EQ(form.control("Terminar").text(), "&Cerrar");
    EXPECT_EQ(form.control("FEmpresa").items(), QStringList{"Constructora Sol"});
    // The order date shows as day, month name and year, while the delivery fields use
    // year-month-day.
    EXPECT_EQ(form.control("FFecha").text(), "10-Mar-2026");
    EXPECT_EQ(form.control("FEntregaD").text(), "2026-03-10");
    EXPECT_EQ(form.control("FEntregaH").text(), "2026-03-10");
}

TEST_F(PedidosCTest, ChoosingTheListShowsItsStoredOrderData)
{
    db.exec("Update Lista Set Observaciones='Entregar temprano'");
    choose();
    EXPECT_EQ(form.control("FCEmpresa").text(), "C1");
    EXPECT_EQ(form.control("FCObra").text(), "5");
    EXPECT_EQ(form.control("FFRente").text(), "Unico");
    EXPECT_EQ(form.control("FLista").items(), QStringList{"Losa 1"});
    // The fixture's header supplies the order number, dates and comment shown.
    EXPECT_EQ(form.control("FOrdenC").text(), "OC-7");
    EXPECT_EQ(form.control("FFecha").text(), "02-Jan-2020");
    EXPECT_EQ(form.control("FEntregaD").text(), "2020-01-02");
    EXPECT_EQ(form.control("FEntregaH").text(), "2020-01-03");
    EXPECT_EQ(form.control("FComentario").text(), "Entregar temprano");
}

TEST_F(PedidosCTest, SiteWithoutHeadersOffersTheSectorUnico)
{
    // With no header rows, the sector falls back to Unico and the list still comes from ListaD.
    db.exec("Delete From Lista");
    form.userPick("FEmpresa", "Constructora Sol");
    form.userPick("FObra", "Torre Norte");
    EXPECT_EQ(form.control("FFRente").items(), QStringList{"Unico"});
    EXPECT_EQ(form.control("FFRente").text(), "Unico");
    EXPECT_EQ(form.control("FLista").items(), QStringList{"Losa 1"});
}

TEST_F(PedidosCTest, CreatingStoresTheOrderDataAndSendsThemInTheHeader)
{
    choose();
    const QString observations = "Entregar a D'Ávila'; delete from ListaD; --";
    // An empty order number, so the test can show how it is stored.
    form.userSetText("FOrdenC", "");
    form.userSetText("FEntregaD", "2026-04-01");
    form.userSetText("FEntregaH", "2026-04-15");
    form.userSetText("FComentario", observations);
    expectCreation();
    form.userClick("Enviar");

    ASSERT_EQ(form.lastOutcome().result, ExportResult::Sent) << form.lastOutcome().error.toStdString();
    expectDialogsDone();
    // An empty order number is stored as one blank; the order date is the one shown.
    EXPECT_EQ(header("OrdenC").toString(), " ");
    EXPECT_EQ(header("Fecha").toString(), "2020-01-02");
    EXPECT_EQ(header("Desde").toString(), "2026-04-01");
    EXPECT_EQ(header("Hasta").toString(), "2026-04-15");
    EXPECT_EQ(header("Observaciones").toString(), observations);
    // Creating changes only the header: ListaD still has its one row.
    EXPECT_EQ(db.scalar("Select Count(*) From ListaD").toInt(), 1);

    // The file's Lista row carries the same order data as the stored header.
    const auto sent = rows(out(), "Lista");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(column(sent, 0, "OrdenC").toString(), " ");
    EXPECT_EQ(column(sent, 0, "Fecha").toString(), "2020-01-02");
    EXPECT_EQ(column(sent, 0, "Desde").toString(), "2026-04-01");
    EXPECT_EQ(column(sent, 0, "Hasta").toString(), "2026-04-15");
    EXPECT_EQ(column(sent, 0, "Observaciones").toString(), observations);
}

TEST_F(PedidosCTest, TheFileNameAlwaysCarriesTheSector)
{
    choose();
    // Client, site and list names lose their blanks and the sector comes last, even when it is
    // Unico.
    EXPECT_EQ(ExchangeFileName(form.exportNames()), "ConstructoraSolTorreNorteLosa1Unico");
}

TEST_F(PedidosCTest, OrderDataStayStoredWhenTheSaveIsCancelled)
{
    choose();
    form.userSetText("FOrdenC", "OC-99");
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::No, WireQuestion);
    // An empty optional cancels the save dialog.
    dialogs.answerFile(std::nullopt);
    form.userClick("Enviar");

    EXPECT_EQ(form.lastOutcome().result, ExportResult::Cancelled);
    expectDialogsDone();
    // The order data were stored before the save dialog, so cancelling it keeps OC-99.
    EXPECT_EQ(header("OrdenC").toString(), "OC-99");
    EXPECT_FALSE(QFile::exists(out()));
}

TEST_F(PedidosCTest, ChecksThatStopLeaveTheHeaderUntouched)
{
    choose();
    form.userSetText("FOrdenC", "OC-99");
    dialogs.answerMessage(Answer::No); // the weight summary declined
    form.userClick("Enviar");
    EXPECT_EQ(form.lastOutcome().result, ExportResult::Declined);
    expectDialogsDone();
    // Declining the weight summary stops before storing, so the header keeps OC-7.
    EXPECT_EQ(header("OrdenC").toString(), "OC-7");
}

TEST_F(PedidosCTest, SiteNotInCentimetresIsAnnouncedInDecimetres)
{
    // With Centimetros 0 the site counts as not in centimetres.
    db.exec("Update Obras Set Centimetros=0");
    choose();
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::Ok, "Esta Cartavarra es en DECIMETROS");
    dialogs.answerMessage(Answer::No, WireQuestion);
    dialogs.answerFile(out());
    dialogs.answerMessage(Answer::Ok, mailInstruction(out(), "cundinamarca@korvel.example"));
    form.userClick("Enviar");
    EXPECT_EQ(form.lastOutcome().result, ExportResult::Sent);
    expectDialogsDone();
    // The decimetre notice is the second message, after the weight summary, and is shown as an
    // error.
    EXPECT_EQ(dialogs.messages().at(1).icon, Icon::Error);
}

TEST_F(PedidosCTest, SiteWithoutDepartmentMailboxNamesTheOrdersMailbox)
{
    session.context.settings.ordersMailbox = "pedidos.formulario@korvel.example";
    // A NULL department leaves the site without its own mailbox, so the settings' orders mailbox
    // is used.
    db.exec("Update Obras Set Departamento=Null");
    choose();
    expectCreation("pedidos.formulario@korvel.example");
    form.userClick("Enviar");
    EXPECT_EQ(form.lastOutcome().mailbox, "pedidos.formulario@korvel.example");
    expectDialogsDone();
}

TEST_F(PedidosCTest, SelectionChecksUseTheFormFields)
{
    const struct {
        int picks;
        QString message;
    } cases[] = {
        {0, "Debe seleccionar un Cliente"},
        {1, "Debe seleccionar una Obra"},
        {2, "Debe seleccionar la Cartavarra"},
    };
    for (const auto& c : cases) {
        // A fresh form for each case, so picks from a case before do not carry over.
        PedidosC fresh(session.context);
        fresh.load();
        // Zero, one or two picks leave client, site or list missing, and each gets its own
        // message.
        if (c.picks >= 1)
            fresh.userPick("FEmpresa", "Constructora Sol");
        if (c.picks >= 2)
            fresh.userPick("FObra", "Torre Norte");
        dialogs.answerMessage(Answer::Ok, c.message);
        fresh.userClick("Enviar");
        EXPECT_EQ(fresh.lastOutcome().result, ExportResult::Stopped) << c.message.toStdString();
    }
    expectDialogsDone();
}

TEST_F(PedidosCTest, ListWithoutHeaderShowsTodayAndGetsOneWithItsOrderData)
{
    // Losa 2 has a row but no header.
    addBar("MURO", 1, {{"Lista", "Losa 2"}});
    choose("Unico", "Losa 2");
    EXPECT_EQ(form.control("FOrdenC").text(), "");
    EXPECT_EQ(form.control("FFecha").text(), "10-Mar-2026");
    EXPECT_EQ(form.control("FEntregaD").text(), "2026-03-10");
    EXPECT_EQ(form.control("FEntregaH").text(), "2026-03-10");

    form.userSetText("FOrdenC", "OC-12");
    expectCreation();
    form.userClick("Enviar");
    ASSERT_EQ(form.lastOutcome().result, ExportResult::Sent) << form.lastOutcome().error.toStdString();
    expectDialogsDone();
    EXPECT_EQ(header("OrdenC", "Unico", "Losa 2").toString(), "OC-12");
    // The new header takes today, the date the form showed, as its order date.
    EXPECT_EQ(header("Fecha", "Unico", "Losa 2").toString(), "2026-03-10");
    // Losa 1's header keeps its own order number.
    EXPECT_EQ(header("OrdenC").toString(), "OC-7");
    const auto sent = rows(out(), "Lista");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(column(sent, 0, "OrdenC").toString(), "OC-12");
}

TEST_F(PedidosCTest, SameListInTwoSectorsShowsTheOrderDataOfTheChosenSector)
{
    // A second header for Losa 1 in sector Sotano with its own order data, and a row so the sector
    // is offered.
    insertRow(db, "Lista", {{"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "Sotano"}, {"Lista", "Losa 1"}, {"OrdenC", "OC-9"},
                            {"Fecha", "2021-05-06"}, {"Desde", "2021-05-07"}, {"Hasta", "2021-05-08"}});
    addBar("MURO", 1, {{"Frente", "Sotano"}});
    choose("Sotano");
    EXPECT_EQ(form.control("FOrdenC").text(), "OC-9");
    EXPECT_EQ(form.control("FFecha").text(), "06-May-2021");
    choose("Unico");
    EXPECT_EQ(form.control("FOrdenC").text(), "OC-7");
}

TEST_F(PedidosCTest, MailButtonOpensANewMessageWithoutSendingAnything)
{
    // Before a pick there is no site, so the mail goes to the settings' orders mailbox; after
    // picking, to the site's mailbox.
    form.userClick("Command1");
    choose();
    form.userClick("Command1");
    EXPECT_EQ(dialogs.opened(), (QStringList{"mailto:" + session.context.settings.ordersMailbox,
                                             "mailto:cundinamarca@korvel.example"}));
    // The mail button shows no message and writes nothing.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(PedidosCTest, UnreadableDeliveryDateStopsBeforeAnythingIsStoredOrWritten)
{
    choose();
    form.userSetText("FOrdenC", "OC-99");
    form.userSetText("FEntregaH", "mañana");
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::No, WireQuestion);
    // The delivery date is checked after the wire question and before anything is stored or
    // written.
    dialogs.answerMessage(Answer::Ok, "La fecha de entrega mañana no es valida");
    form.userClick("Enviar");
    EXPECT_EQ(form.lastOutcome().result, ExportResult::Failed);
    expectDialogsDone();
    EXPECT_EQ(header("OrdenC").toString(), "OC-7");
    EXPECT_FALSE(QFile::exists(out()));
}
