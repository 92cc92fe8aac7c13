/*
 * Runs the element-transfer dialog. The target list's four key parts sit in hidden or disabled
 * boxes that setTarget fills and target reads. The source is picked through cascading boxes: load
 * fills the clients, chooseClient fills the sites and clears everything below, chooseSite fills
 * the sectors and lists, and fillElements refills the grid. transfer walks the rows marked "1" and
 * copies each element through copyElement, one transaction per element. registerTransferForms
 * makes the form available by Name.
 */
#include "exchange/ImportarE.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "exchange/ExchangeRules.h"
#include "forms/WindowHost.h"
#include "grid/Sheet.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace cv {

// Name is the key under which registerTransferForms adds the form's factory.
const QString ImportarE::Name = QStringLiteral("ImportarE");

namespace {
// An extra list item that matches no ListaD row, so choosing it leaves the grid empty.
const QString AllText = QStringLiteral("Todos");
} // namespace

ImportarE::ImportarE(AppContext& context)
    : ElementChoiceForm(Name, context, QStringLiteral("Importar"), QStringLiteral("1 = se importa (un clic lo pone o lo quita)"),
                        QStringLiteral("0"))
{
    setCaption(QStringLiteral("Importar Elementos"));
    setModal(true);
    // The target list: only its name shows, in a disabled box.
    add(QStringLiteral("Label1"), ControlKind::Label, QStringLiteral("Se Importara a:"));
    // The target boxes are only shown, never typed: setTarget fills all four, and target reads
    // them back.
    add(QStringLiteral("FListaE"), ControlKind::Text).setEnabled(false);
    for (const char* hidden : {"FEmpresaE", "FObraE", "FFrenteE"})
        add(QString::fromLatin1(hidden), ControlKind::Text).setVisible(false);
    // The source list.
    add(QStringLiteral("FEmpresa"), ControlKind::Combo);
    // Hidden code boxes: chooseClient and chooseSite turn the chosen names into codes here, and
    // source reads the codes.
    add(QStringLiteral("FCEmpresa"), ControlKind::Text).setVisible(false);
    add(QStringLiteral("FObra"), ControlKind::Combo);
    add(QStringLiteral("FCObra"), ControlKind::Text).setVisible(false);
    add(QStringLiteral("FFRente"), ControlKind::Combo);
    add(QStringLiteral("Label5"), ControlKind::Label, QStringLiteral("Cartilla"));
    add(QStringLiteral("FLista"), ControlKind::Combo);
    add(QStringLiteral("Elementos"), ControlKind::Grid);
    add(QStringLiteral("Check1"), ControlKind::Check, QStringLiteral("Seleccionar Todos"));
    add(QStringLiteral("BImprimir"), ControlKind::Button, QStringLiteral("&Importar"));
    add(QStringLiteral("Terminar"), ControlKind::Button, QStringLiteral("&Cerrar"));
}

ImportarE::~ImportarE() = default;

QString ImportarE::text(const QString& name) const { return control(name).text(); }

// A DbError leaves the client box unfilled and is shown as a message.
void ImportarE::load()
{
    try {
        control(QStringLiteral("FEmpresa")).setItems(context().mainDb.firstColumn(QStringLiteral("Select Nombre From Empresas")));
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
}

// Only the four target boxes change; the source boxes and the grid are left as they are.
void ImportarE::setTarget(const ListKey& key)
{
    Hourglass hourglass(dialogs());
    control(QStringLiteral("FEmpresaE")).setText(key.client);
    control(QStringLiteral("FObraE")).setText(key.site);
    control(QStringLiteral("FFrenteE")).setText(key.sector);
    control(QStringLiteral("FListaE")).setText(key.list);
}

ListKey ImportarE::target() const
{
    return ListKey{text(QStringLiteral("FEmpresaE")), text(QStringLiteral("FObraE")), text(QStringLiteral("FFrenteE")),
                   text(QStringLiteral("FListaE"))};
}

// The client and site are the hidden codes, while the sector and list are the texts the boxes
// show.
ListKey ImportarE::source() const
{
    return ListKey{text(QStringLiteral("FCEmpresa")), text(QStringLiteral("FCObra")), text(QStringLiteral("FFRente")),
                   text(QStringLiteral("FLista"))};
}

void ImportarE::onClick(const QString& name)
{
    // The checkbox marks or unmarks every row at once, and its caption switches to the opposite
    // action.
    if (name == u"Check1") {
        const bool all = control(name).checked();
        markAll(all);
        control(name).setText(all ? QStringLiteral("Desmarcar Todos") : QStringLiteral("Marcar Todos"));
    } else if (name == u"BImprimir") {
        // The number of copied elements is not used here; each copy already reported itself with a
        // message.
        transfer();
    } else if (name == u"Terminar") {
        close();
    }
}

// Looks up the client's code by the chosen name and loads that client's sites, then clears
// everything that depended on the earlier client.
void ImportarE::chooseClient()
{
    const Database& db = context().mainDb;
    const QString code =
        db.scalar(QStringLiteral("Select Codigo From Empresas Where Nombre = ?"), {text(QStringLiteral("FEmpresa"))}).toString();
    control(QStringLiteral("FCEmpresa")).setText(code);
    control(QStringLiteral("FObra")).setItems(db.firstColumn(QStringLiteral("Select Nombre From Obras Where Empresa = ?"), {code}));
    // The site, sector and list of another client no longer apply.
    control(QStringLiteral("FObra")).setText({});
    control(QStringLiteral("FCObra")).setText({});
    control(QStringLiteral("FFRente")).clearItems();
    control(QStringLiteral("FFRente")).setText({});
    control(QStringLiteral("FLista")).clearItems();
    control(QStringLiteral("FLista")).setText({});
    clearElements();
}

void ImportarE::chooseSite()
{
    Hourglass hourglass(dialogs());
    const Database& db = context().mainDb;
    const QString client = text(QStringLiteral("FCEmpresa"));
    QSqlQuery site = db.exec(QStringLiteral("Select Codigo,Frentes From Obras Where Nombre = ? And Empresa = ?"),
                             {text(QStringLiteral("FObra")), client});
    // Only the first matching site is used; when none matches, the code is empty.
    control(QStringLiteral("FCObra")).setText(site.next() ? site.value(0).toString() : QString());
    Control& sectors = control(QStringLiteral("FFRente"));
    sectors.setItems(db.firstColumn(
        QStringLiteral("Select Frente From Lista Where Cliente = ? And Obra = ? Group By Cliente,Obra,Frente"),
        {client, text(QStringLiteral("FCObra"))}));
    // The sector box shows the first sector found, or "Unico" when the site has no lists, and
    // fillLists uses that sector.
    sectors.setText(sectors.items().isEmpty() ? QStringLiteral("Unico") : sectors.items().first());
    control(QStringLiteral("FLista")).setText({});
    fillLists();
    // "Todos" stands for no list: it finds no element.
    control(QStringLiteral("FLista")).addItem(AllText);
    clearElements();
}

void ImportarE::fillLists()
{
    // Every list of the sector that has rows, but none named like the target
    // (an empty text, never Null, so no target still leaves every list).
    QString target = text(QStringLiteral("FListaE"));
    if (target.isNull())
        target = QStringLiteral("");
    // Lists are grouped, so each name appears once even when it has many rows.
    control(QStringLiteral("FLista")).setItems(context().mainDb.firstColumn(
        QStringLiteral("Select Lista From ListaD Where Cliente = ? And Obra = ? And Frente = ? And Lista<>? "
                       "Group By Cliente,Obra,Frente,Lista"),
        {text(QStringLiteral("FCEmpresa")), text(QStringLiteral("FCObra")), text(QStringLiteral("FFRente")), target}));
}

// Empties the grid, unticks "select all" and tells observers the grid changed.
void ImportarE::clearElements()
{
    elements().setRowCount(0);
    control(QStringLiteral("Check1")).setChecked(false);
    emit controlChanged(QStringLiteral("Elementos"));
}

void ImportarE::fillElements()
{
    Hourglass hourglass(dialogs());
    clearElements();
    addElementsOfChosenList();
}

void ImportarE::markAll(bool marked)
{
    // Grid rows are 1-based, and the last row is rowCount.
    for (int row = 1; row <= elements().rowCount(); ++row)
        elements().setText(MarkColumn, row, marked ? QStringLiteral("1") : QStringLiteral("0"));
    emit controlChanged(QStringLiteral("Elementos"));
}

int ImportarE::transfer()
{
    const ListKey to = target();
    // The sector may be empty; the client, site and list may not.
    if (to.client.isEmpty() || to.site.isEmpty() || to.list.isEmpty()) {
        dialogs().message(QStringLiteral("Elija en la Cartavarra la lista a la que se importan los elementos"), Icon::Error,
                          Buttons::Ok);
        return 0;
    }
    std::optional<Hourglass> hourglass(std::in_place, dialogs());
    int copied = 0;
    for (int row = 1; row <= elements().rowCount(); ++row) {
        // Only the text "1", after trimming, counts as marked; anything else is skipped.
        if (elements().text(MarkColumn, row).trimmed() != u"1")
            continue;
        const QString element = elements().text(ElementColumn, row);
        const QString number = elements().text(NumberColumn, row);
        try {
            // A refused element, whose message has already been shown, is skipped and the loop
            // goes on.
            if (!copyElement(element, number))
                continue;
            ++copied;
        } catch (const DbError& error) {
            dialogs().message(QStringLiteral("No se pudo importar el Elemento %1 Numero %2: %3").arg(element, number, error.description()),
                              Icon::Error, Buttons::Ok);
            // A database error stops the loop, but elements copied before it stay, because each
            // one committed on its own.
            break;
        }
    }
    return copied;
}

bool ImportarE::copyElement(const QString& element, const QString& number)
{
    const Database& db = context().mainDb;
    const ListKey to = target();
    const ListKey from = source();
    // The sector is not part of this check. An element with the same name and number anywhere in
    // the target list, in any sector or plan, refuses the copy.
    if (db.exists(QStringLiteral("Select 1 From ListaD Where Cliente=? And Obra=? And Lista=? And Elemento=? And Numero=?"),
                  {to.client, to.site, to.list, element, number})) {
        dialogs().message(QStringLiteral("Ya se Encuentra un Elemento con el Mismo Nombre ") + element + QStringLiteral(" Numero ") + number,
                          Icon::Error, Buttons::Ok);
        return false;
    }
    // The rows of the element as the grid shows it (the source's sector), in
    // stored order; the key columns become the target's, the rest is kept.
    const TableDef* def = Schema::exchangeTable(QStringLiteral("ListaD"));
    const TableRules rules = exchangeRules(QStringLiteral("ListaD"));
    const QHash<QString, QString> key{{QStringLiteral("Cliente"), to.client}, {QStringLiteral("Obra"), to.site},
                                      {QStringLiteral("Frente"), to.sector}, {QStringLiteral("Lista"), to.list}};
    QStringList columns, marks;
    // Columns come from the exchange schema in a fixed order; the values at the loop below are
    // built in the same order, so each one matches its placeholder.
    for (const ColumnDef& c : def->columns) {
        columns << c.name;
        marks << QStringLiteral("?");
    }
    const QString insert =
        QStringLiteral("Insert Into ListaD (%1) Values (%2)").arg(columns.join(u','), marks.join(u','));
    Transaction transaction(db);
    // Rows are read from the source's sector, and ordering by rowid copies them in stored order.
    QSqlQuery rows = db.exec(QStringLiteral("Select * From ListaD Where Cliente=? And Obra=? And Frente=? And Lista=? "
                                            "And Elemento=? And Numero=? Order By rowid"),
                             {from.client, from.site, from.sector, from.list, element, number});
    // The date is read once, so every row of the element goes through exchangeValue with the same
    // date.
    const QDate today = context().clock().date();
    while (rows.next()) {
        const QSqlRecord record = rows.record();
        QVariantList values;
        for (const ColumnDef& c : def->columns)
            values << exchangeValue(rules, c, key.contains(c.name) ? QVariant(key.value(c.name)) : record.value(c.name), today);
        db.exec(insert, values);
    }
    transaction.commit();
    // The success message comes only after the commit.
    dialogs().message(QStringLiteral("Se Importo el Elemento ") + element + QStringLiteral(" Numero ") + number,
                      Icon::Information, Buttons::Ok);
    return true;
}

void registerTransferForms()
{
    FormRegistry::instance().add(ImportarE::Name, [](AppContext& c) { return std::make_unique<ImportarE>(c); });
}

} // namespace cv
