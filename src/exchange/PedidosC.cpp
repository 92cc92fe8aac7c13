/*
 * A form that prepares a list's purchase order for production. The user picks client, site, sector
 * and list from cascading combos, and each pick clears or refills the controls that depend on it.
 * The hidden code fields `FCEmpresa` and `FCObra` hold the codes behind the chosen names, and
 * `key()` builds the list key from them. Choosing a list loads its stored order data. "Crear
 * Archivo" runs the production export, which calls back into `storeOrderData` to write the header.
 * "Correo" opens a mail message addressed by the chosen site.
 */
#include "exchange/PedidosC.h"

#include "data/Statement.h"
#include "data/ValueText.h"
#include "forms/WindowHost.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace cv {

namespace {
// This is the text form used by the delivery-date fields, both when filling them and when reading
// them back through `dateFromValue`.
const QString DateText = QStringLiteral("yyyy-MM-dd");
} // namespace

PedidosC::PedidosC(AppContext& context) : FormModel(QString::fromLatin1(Name), context)
{
    // Controls are looked up by these names in `onPick`, `onClick` and the handlers, so renaming
    // one here also means changing every string that refers to it.
    setCaption(QStringLiteral("Enviar Pedidos a Korvel Ulmec"));
    add(QStringLiteral("FEmpresa"), ControlKind::Combo);
    add(QStringLiteral("FCEmpresa"), ControlKind::Text).setVisible(false);
    add(QStringLiteral("FObra"), ControlKind::Combo);
    add(QStringLiteral("FCObra"), ControlKind::Text).setVisible(false);
    add(QStringLiteral("FFRente"), ControlKind::Combo);
    add(QStringLiteral("FLista"), ControlKind::Combo);

    add(QStringLiteral("FrameOrden"), ControlKind::Label, QStringLiteral("Orden de Compra"));
    add(QStringLiteral("LabelNumero"), ControlKind::Label, QStringLiteral("Numero"));
    add(QStringLiteral("FOrdenC"), ControlKind::Text);
    add(QStringLiteral("FFecha"), ControlKind::Label);
    add(QStringLiteral("FrameEntrega"), ControlKind::Label, QStringLiteral("Entrega"));
    add(QStringLiteral("LabelDesde"), ControlKind::Label, QStringLiteral("Desde"));
    // The date pickers hold their date as yyyy-mm-dd.
    add(QStringLiteral("FEntregaD"), ControlKind::Text);
    add(QStringLiteral("LabelHasta"), ControlKind::Label, QStringLiteral("Hasta"));
    add(QStringLiteral("FEntregaH"), ControlKind::Text);
    add(QStringLiteral("LabelComentario"), ControlKind::Label, QStringLiteral("Observaciones"));
    add(QStringLiteral("FComentario"), ControlKind::Text);

    add(QStringLiteral("Enviar"), ControlKind::Button, QStringLiteral("&Crear Archivo"));
    add(QStringLiteral("Command1"), ControlKind::Button, QStringLiteral("&Correo"));
    add(QStringLiteral("Terminar"), ControlKind::Button, QStringLiteral("&Cerrar"));
}

QString PedidosC::text(const QString& name) const { return control(name).text(); }

QDate PedidosC::today() const { return context().clock().date(); }

void PedidosC::showOrderDate(const QDate& date)
{
    // The date itself is kept for storing. The label only shows a locale-formatted text, which is
    // never parsed back.
    m_orderDate = date;
    control(QStringLiteral("FFecha")).setText(context().locale.toString(date, QStringLiteral("dd-MMM-yyyy")));
}

void PedidosC::load()
{
    control(QStringLiteral("FEmpresa")).setItems(
        context().mainDb.firstColumn(QStringLiteral("Select Nombre From Empresas")));
    showOrderDate(today());
    // Both delivery dates start at today until a list with stored dates is chosen.
    control(QStringLiteral("FEntregaD")).setText(today().toString(DateText));
    control(QStringLiteral("FEntregaH")).setText(today().toString(DateText));
}

void PedidosC::onPick(const QString& name)
{
    if (name == u"FEmpresa")
        clientChosen();
    else if (name == u"FObra")
        siteChosen();
    else if (name == u"FFRente")
        loadLists();
    else if (name == u"FLista")
        listChosen();
}

void PedidosC::onClick(const QString& name)
{
    if (name == u"Enviar")
        createOrder();
    else if (name == u"Command1")
        startMail();
    else if (name == u"Terminar")
        close();
}

void PedidosC::clientChosen()
{
    const Database& db = context().mainDb;
    // The code is looked up by name. If two clients share a name, the first match returned is
    // used.
    const QString code =
        db.scalar(QStringLiteral("Select Codigo From Empresas Where Nombre = ?"), {text(QStringLiteral("FEmpresa"))}).toString();
    control(QStringLiteral("FCEmpresa")).setText(code);
    // The site of the previous client no longer applies.
    control(QStringLiteral("FObra")).setItems(
        db.firstColumn(QStringLiteral("Select Nombre From Obras Where Empresa = ?"), {code}));
    control(QStringLiteral("FObra")).setText({});
    control(QStringLiteral("FCObra")).setText({});
    // The list combo is emptied because its contents belonged to the previous client's site and
    // sector.
    control(QStringLiteral("FLista")).clearItems();
    control(QStringLiteral("FLista")).setText({});
}

void PedidosC::siteChosen()
{
    Hourglass hourglass(dialogs());
    const Database& db = context().mainDb;
    const QString client = text(QStringLiteral("FCEmpresa"));
    const QString site = db.scalar(QStringLiteral("Select Codigo From Obras Where Nombre = ? And Empresa = ?"),
                                   {text(QStringLiteral("FObra")), client})
                             .toString();
    control(QStringLiteral("FCObra")).setText(site);
    // Sectors come from list headers only, so a sector that has rows but no header does not appear
    // here.
    QStringList sectors = db.firstColumn(
        QStringLiteral("Select Frente From Lista Where Cliente = ? And Obra = ? Group By Cliente,Obra,Frente"), {client, site});
    // A site with no headers still gets one sector, "Unico", so the list lookup below has a sector
    // to filter on.
    if (sectors.isEmpty())
        sectors << QStringLiteral("Unico");
    control(QStringLiteral("FFRente")).setItems(sectors);
    // The first sector is selected and its lists are loaded straight away, without waiting for a
    // pick.
    control(QStringLiteral("FFRente")).setText(sectors.first());
    loadLists();
}

void PedidosC::loadLists()
{
    control(QStringLiteral("FLista")).clearItems();
    control(QStringLiteral("FLista")).setText({});
    // Lists come from the row table, so a list that has rows but no header can still be chosen.
    control(QStringLiteral("FLista")).setItems(context().mainDb.firstColumn(
        QStringLiteral("Select Lista From ListaD Where Cliente = ? And Obra = ? And Frente = ? "
                       "Group By Cliente,Obra,Frente,Lista"),
        {text(QStringLiteral("FCEmpresa")), text(QStringLiteral("FCObra")), text(QStringLiteral("FFRente"))}));
}

ListKey PedidosC::key() const
{
    // The codes come from the hidden fields, while the sector and list are the visible names.
    return {text(QStringLiteral("FCEmpresa")), text(QStringLiteral("FCObra")), text(QStringLiteral("FFRente")),
            text(QStringLiteral("FLista"))};
}

void PedidosC::listChosen()
{
    // The header of the list in the selected sector: the same list name in
    // another sector is another list with order data of its own.
    const Where filter = key().where();
    QSqlQuery query = context().mainDb.exec(
        QStringLiteral("Select OrdenC, Fecha, Desde, Hasta, Observaciones From Lista") + filter.sql(), filter.values());
    const bool found = query.next();
    // A missing header or a stored date that cannot be read both fall back to today.
    const auto dateOr = [&](int column) {
        const auto date = found ? dateFromValue(query.value(column)) : std::nullopt;
        return date ? *date : today();
    };
    control(QStringLiteral("FOrdenC")).setText(found ? query.value(0).toString() : QString());
    showOrderDate(dateOr(1));
    control(QStringLiteral("FEntregaD")).setText(dateOr(2).toString(DateText));
    control(QStringLiteral("FEntregaH")).setText(dateOr(3).toString(DateText));
    control(QStringLiteral("FComentario")).setText(found ? query.value(4).toString() : QString());
}

QDate PedidosC::pickerDate(const QString& name) const
{
    // An unreadable date throws before anything is written, so the header stays as it was.
    const auto date = dateFromValue(text(name));
    if (!date)
        throw DbError(QStringLiteral("La fecha de entrega %1 no es valida").arg(text(name)));
    return *date;
}

void PedidosC::storeOrderData(const ListKey& key)
{
    // An empty order number is replaced by a single space, both in the control and in the stored
    // value.
    if (text(QStringLiteral("FOrdenC")).isEmpty())
        control(QStringLiteral("FOrdenC")).setText(QStringLiteral(" "));
    const QDate from = pickerDate(QStringLiteral("FEntregaD"));
    const QDate until = pickerDate(QStringLiteral("FEntregaH"));
    const Database& db = context().mainDb;
    const bool hasHeader = db.exists(QStringLiteral("Select * From Lista") + key.where().sql(), key.where().values());

    // A list without a header gets one, so the order data are neither lost
    // nor missing from the file the steel company receives.
    const StatementMode mode = hasHeader ? StatementMode::Update : StatementMode::Insert;
    Statement statement;
    if (!hasHeader) {
        statement.addField(QStringLiteral("Cliente"), key.client, FieldKind::Text, mode);
        statement.addField(QStringLiteral("Obra"), key.site, FieldKind::Text, mode);
        statement.addField(QStringLiteral("Frente"), key.sector, FieldKind::Text, mode);
        statement.addField(QStringLiteral("Lista"), key.list, FieldKind::Text, mode);
    }
    statement.addField(QStringLiteral("OrdenC"), text(QStringLiteral("FOrdenC")), FieldKind::Text, mode);
    // This stores the date kept by `showOrderDate`, not the formatted label text.
    statement.addField(QStringLiteral("Fecha"), m_orderDate, FieldKind::Date, mode);
    statement.addField(QStringLiteral("Desde"), from, FieldKind::Date, mode);
    statement.addField(QStringLiteral("Hasta"), until, FieldKind::Date, mode);
    statement.addField(QStringLiteral("Observaciones"), text(QStringLiteral("FComentario")), FieldKind::Text, mode);
    statement.execute(db, QStringLiteral("Lista"), mode, key.where());
}

ExportNames PedidosC::exportNames() const
{
    return {text(QStringLiteral("FEmpresa")), text(QStringLiteral("FObra")), text(QStringLiteral("FLista")),
            text(QStringLiteral("FFRente")), true};
}

void PedidosC::createOrder()
{
    const AppContext& c = context();
    ExportForProduction order(c.mainDb, c.appPath, c.settings.ordersMailbox, dialogs(), c.locale,
                              [clock = c.clock] { return clock().date(); });
    ExportVariant variant;
    variant.unitsNotice = QStringLiteral("Esta Cartavarra es en DECIMETROS");
    variant.storedHeaderDates = true;
    // The export's `beforeWriting` step is given `storeOrderData`, together with the key the
    // export passes in.
    variant.beforeWriting = [this](const ListKey& listKey) { storeOrderData(listKey); };
    order.setVariant(std::move(variant));
    // The outcome is kept on the form after the run.
    m_lastOutcome = order.run(key(), exportNames());
}

void PedidosC::startMail()
{
    // A new message to the orders mailbox of the chosen site; the user
    // attaches the saved file. A mail program that cannot be started is
    // passed over without a message.
    const AppContext& c = context();
    QString address = c.settings.ordersMailbox;
    // The settings' orders mailbox is used unless both the client and site codes are set. In that
    // case the site's own mailbox is looked up through a minimal export object.
    if (!text(QStringLiteral("FCEmpresa")).isEmpty() && !text(QStringLiteral("FCObra")).isEmpty())
        address = ExportForProduction(c.mainDb, c.appPath, c.settings.ordersMailbox, dialogs()).mailbox(key());
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    // The address goes in as the path of a `mailto` URL, and full encoding escapes any characters
    // that are not allowed there.
    mail.setPath(address);
    dialogs().openExternal(mail.toString(QUrl::FullyEncoded));
}

void registerOrderForms()
{
    // The factory is registered under the form's `Name`, so a `PedidosC` is built with the context
    // it is opened with.
    FormRegistry::instance().add(QString::fromLatin1(PedidosC::Name),
                                 [](AppContext& c) { return std::make_unique<PedidosC>(c); });
}

} // namespace cv
