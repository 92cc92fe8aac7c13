/*
 * Models the client administration form: a client part and a site panel built as named controls on
 * a FormModel, driven by pick, click, enter, leave and key events, with ClientRecords and
 * SiteRecords doing the database work. Much of the state lives in the controls: the Grabar caption
 * tells a new client from an existing one, the Command2 caption holds the site state, and
 * m_codeDrawn records whether the shown site code was drawn here. Events run inside guarded, so a
 * DbError becomes a message. On closing, the chosen client and site are handed back to the bar
 * list editor when the caller marker is "Listas".
 */
#include "clients/Empresas.h"

#include "clients/Cities.h"
#include "clients/ClientRecords.h"
#include "clients/SiteRecords.h"
#include "data/DbError.h"
#include "forms/WindowHost.h"

namespace cv {

const QString Empresas::Name = QStringLiteral("Empresas");
const QString Empresas::ListsMarker = QStringLiteral("Listas");
// Back colour of Command2 while a new site is being typed; setSiteState clears it for the other
// states.
const QColor Empresas::NewSiteColor = QColor(232, 17, 45);

namespace {
// Captions that carry the form's state.
const QString SaveFirst = QStringLiteral("&Grabar Cliente");
// The Grabar caption tells the client state: SaveFirst on opening, SaveNew after Nuevo, SaveUpdate
// once a client is loaded or saved; saveClient branches on it.
const QString SaveNew = QStringLiteral("&Grabar");
const QString SaveUpdate = QStringLiteral("&Actualizar");
// Command2's caption is the site state itself: siteState reads it back and setSiteState writes it.
const QString SiteNone = QStringLiteral("Nueva Obra");
const QString SiteNew = QStringLiteral("Grabar Obra");
const QString SiteShown = QStringLiteral("Actualizar Obra");

const QString Cod = QStringLiteral("Cod");
const QString Nom = QStringLiteral("Nom");
const QString Contacto3 = QStringLiteral("Contacto3");
const QString Command2 = QStringLiteral("Command2");
const QString Ayudacon = QStringLiteral("Ayudacon");

// The site panel's controls that HabilitaObra switches (with the grid).
const char* const panelControls[] = {"FNombreO", "FDireccionO", "FCiudadO", "FDepartamentoO", "FTipoV", "FUnidad"};

// The help line shown in Ayudacon when one of these controls is entered; entering any other
// control leaves the help as it was.
const struct {
    const char* control;
    const char* text;
} helpTexts[] = {
    {"FCiudad", "Digite o seleccione la ciudad donde se encuentra el Cliente"},
    {"Cod", "Digite o seleccione el numero de identificación del Cliente"},
    {"Nom", "Digite o seleccione el nombre del Cliente"},
    {"FTelefono", "No olvide dar en el botón de grabar para actualizar los datos del Cliente"},
    {"FDireccion", "Digite la dirección del cliente"},
};
} // namespace

// Controls are found by name throughout the form, so a name changed here must change wherever it
// is looked up.
Empresas::Empresas(AppContext& context) : FormModel(Name, context)
{
    setCaption(QStringLiteral("Administración de Clientes"));

    // Client part.
    Control& type = add(QStringLiteral("Combo1"), ControlKind::Combo);
    type.setItems({QStringLiteral("Cedula"), QStringLiteral("Nit")});
    // The type defaults to Nit; saveClient reads it to decide which flag column it writes.
    type.setText(QStringLiteral("Nit"));
    add(Cod, ControlKind::Combo).setSorted(true);
    add(Nom, ControlKind::Combo).setSorted(true);
    add(QStringLiteral("FCiudad"), ControlKind::Combo).setSorted(true);
    add(QStringLiteral("FCCiudad"), ControlKind::Text).setVisible(false);
    add(QStringLiteral("FDireccion"), ControlKind::Text).setMaxLength(50);
    add(QStringLiteral("FTelefono"), ControlKind::Text).setMaxLength(30);
    add(QStringLiteral("FComentario"), ControlKind::Text);
    add(QStringLiteral("FNumeroT"), ControlKind::Text).setMaxLength(15);
    Control& fax = add(QStringLiteral("FFax"), ControlKind::Text);
    fax.setMaxLength(20);
    fax.setVisible(false);
    Control& email = add(QStringLiteral("FEmail"), ControlKind::Text);
    email.setMaxLength(50);
    email.setVisible(false);
    add(Ayudacon, ControlKind::Label);
    // The identification flags: loaded and written back, never changed by the user.
    add(QStringLiteral("Check1"), ControlKind::Check, QStringLiteral("c.c.")).setVisible(false);
    add(QStringLiteral("Check2"), ControlKind::Check, QStringLiteral("Nit")).setVisible(false);
    add(QStringLiteral("Grabar"), ControlKind::Button, SaveFirst);
    add(QStringLiteral("Nuevo"), ControlKind::Button, QStringLiteral("&Nuevo Cliente"));
    add(QStringLiteral("Borrar"), ControlKind::Button, QStringLiteral("&Borrar"));
    add(QStringLiteral("Terminar"), ControlKind::Button, QStringLiteral("&Cerrar"));
    add(QStringLiteral("Command4"), ControlKind::Button, QStringLiteral("Siguiente"));

    // Site panel.
    add(QStringLiteral("FNombreO"), ControlKind::Combo).setSorted(true);
    add(QStringLiteral("FDireccionO"), ControlKind::Text).setMaxLength(50);
    add(QStringLiteral("FCiudadO"), ControlKind::Combo).setSorted(true);
    add(QStringLiteral("FDepartamentoO"), ControlKind::Text).setMaxLength(30);
    add(QStringLiteral("FTipoV"), ControlKind::Combo)
        .setItems({QStringLiteral("Dobletroque 17 ton"), QStringLiteral("Sencillo 8.5 ton"),
                   QStringLiteral("Tractomula 34 ton")});
    Control& unit = add(QStringLiteral("FUnidad"), ControlKind::Combo);
    unit.setItems({SiteRecords::Centimetres, SiteRecords::Metres});
    unit.setText(SiteRecords::Centimetres);
    // Command2 starts disabled until a client is chosen or saved, or the form is opened with the
    // marker Listas.
    add(Command2, ControlKind::Button, SiteNone).setEnabled(false);
    add(QStringLiteral("Command3"), ControlKind::Button, QStringLiteral("Borrar Obra"));
    add(Contacto3, ControlKind::Grid);
    // Hidden box holding the code of the site shown.
    add(QStringLiteral("FConsecutivo"), ControlKind::Text).setVisible(false);
}

// Only DbError is caught and shown as an OK message with no icon; any other exception, FormError
// included, passes to the caller.
template <typename F> void Empresas::guarded(F&& action)
{
    try {
        action();
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::None, Buttons::Ok);
    }
}

QString Empresas::value(const QString& control) const
{
    return this->control(control).text();
}

void Empresas::put(const QString& control, const QString& text)
{
    this->control(control).setText(text);
}

// ---------------------------------------------------------------- lifecycle

void Empresas::load()
{
    // The marker is copied because unload and finish clear the context's marker.
    m_marker = context().callerMarker;
    guarded([&] {
        const QStringList cities = cityNames(context().mainDb);
        control(QStringLiteral("FCiudad")).setItems(cities);
        control(QStringLiteral("FCiudadO")).setItems(cities);
        // A database error here skips the remaining lists, but the marker handling below still
        // runs.
        refillClientLists();
    });
    if (m_marker == ListsMarker) {
        // The editor opens the form on a site it has just created.
        setSiteState(SiteState::New);
        control(Command2).setEnabled(true);
    }
    // The site panel starts disabled, even with marker Listas, until a client is chosen or saved.
    HabilitaObra(0);
}

void Empresas::unload()
{
    // When finish has already built the hand-back, the flag keeps unload from overwriting it; on
    // any other close the hand-back uses the marker copied at load.
    if (!m_handedBack) {
        m_handBack = ClientHandBack{m_marker, value(Cod), value(Nom), value(QStringLiteral("FNombreO")),
                                    value(QStringLiteral("FConsecutivo"))};
        m_handedBack = true;
    }
    // Cleared so the next form opened without a marker does not inherit this one.
    context().callerMarker.clear();
}

void Empresas::finish()
{
    AppContext& ctx = context();
    // Built from the context's current marker rather than the copy taken at load.
    m_handBack = ClientHandBack{ctx.callerMarker, value(Cod), value(Nom), value(QStringLiteral("FNombreO")),
                                value(QStringLiteral("FConsecutivo"))};
    m_handedBack = true;
    ctx.callerMarker.clear();
    if (ctx.host) {
        const QString editorName = QStringLiteral("Form3");
        // With marker Listas, Form3 is found or opened and given the hand-back, through
        // ClientFormOpener when it implements it, otherwise by filling its boxes by name; with any
        // other marker Form3 is only opened.
        if (m_handBack.callerMarker == ListsMarker) {
            // The editor closes itself when it sends a new client here; it
            // comes back to take the client.
            FormModel* editor = ctx.host->find(editorName);
            if (!editor)
                editor = ctx.host->open(editorName);
            if (auto* opener = dynamic_cast<ClientFormOpener*>(editor))
                opener->takeClientHandBack(m_handBack);
            else if (editor)
                applyClientHandBack(*editor, m_handBack);
        } else {
            ctx.host->open(editorName);
        }
    }
    close();
}

// Cod and Nom are set first. The client's details load only when the name is in Nom's list, and
// that load clears the site panel, which is why the site name and code are put afterwards.
void Empresas::fillFromOpener(const QString& code, const QString& name, const QString& siteName, const QString& siteCode)
{
    put(Cod, code);
    put(Nom, name);
    if (control(Nom).itemIndex(name) >= 0)
        guarded([&] { chooseClient(true); });
    if (!siteName.isEmpty())
        put(QStringLiteral("FNombreO"), siteName);
    if (!siteCode.isEmpty()) {
        put(QStringLiteral("FConsecutivo"), siteCode);
        // A site code from the opener was not drawn here, so the save must not treat it as drawn.
        m_codeDrawn = false;
    }
}

void Empresas::HabilitaObra(int state)
{
    // Any state other than 0 or 1 changes nothing; 1 enables the six panel controls and the
    // contact grid, 0 disables them. Command2 and Command3 are not switched.
    if (state != 0 && state != 1)
        return;
    for (const char* name : panelControls)
        control(QString::fromLatin1(name)).setEnabled(state == 1);
    control(Contacto3).setEnabled(state == 1);
}

// ------------------------------------------------------------------- events

void Empresas::onPick(const QString& name)
{
    // A pick in Cod looks the client up by code, a pick in Nom by name.
    guarded([&] {
        if (name == Cod)
            chooseClient(false);
        else if (name == Nom)
            chooseClient(true);
        else if (name == u"FCiudad")
            takeCityCode();
        else if (name == u"FCiudadO")
            chooseSiteCity();
        else if (name == u"FNombreO")
            chooseSite();
    });
}

void Empresas::onClick(const QString& name)
{
    guarded([&] {
        if (name == u"Grabar")
            saveClient();
        else if (name == u"Nuevo")
            newClient();
        else if (name == u"Borrar")
            deleteClient();
        else if (name == u"Terminar" || name == u"Command4")
            finish();
        else if (name == Command2)
            siteState() == SiteState::None ? newSite() : saveSite();
        else if (name == u"Command3")
            deleteSite();
    });
}

void Empresas::onEnter(const QString& name)
{
    for (const auto& help : helpTexts)
        if (name == QLatin1String(help.control))
            put(Ayudacon, QString::fromUtf8(help.text));
}

void Empresas::onLeave(const QString& name)
{
    guarded([&] {
        if (name == u"FCiudad")
            takeCityCode();
        else if (name == u"FNombreO")
            leaveSiteName();
    });
}

void Empresas::onKey(const QString& name, const QString& key)
{
    // Insert in the code or name box narrows both lists to the clients whose field starts with
    // that box's text.
    if (key == u"Insert" && (name == Cod || name == Nom))
        guarded([&] { search(name); });
}

// -------------------------------------------------------------- client part

void Empresas::refillClientLists()
{
    const auto found = ClientRecords(context().mainDb).codesAndNames();
    control(Cod).setItems(found.codes);
    control(Nom).setItems(found.names);
}

void Empresas::search(const QString& box)
{
    Hourglass hourglass(dialogs());
    // A typed code is matched against Codigo and a typed name against Nombre: "Ac" in Nom keeps
    // the names starting with "Ac" and those clients' codes.
    const QString field = box == Cod ? QStringLiteral("Codigo") : QStringLiteral("Nombre");
    const auto found = ClientRecords(context().mainDb).codesAndNames(Where().startsWith(field, value(box)));
    control(Cod).setItems(found.codes);
    control(Nom).setItems(found.names);
}

void Empresas::chooseClient(bool byName)
{
    Hourglass hourglass(dialogs());
    const ClientRecords clients(context().mainDb);
    // Looked up by the box that was picked; no match leaves every box unchanged.
    const std::optional<ClientRow> client = byName ? clients.byName(value(Nom)) : clients.byCode(value(Cod));
    if (!client)
        return;
    // Only the other box is filled, so the picked text stays as chosen.
    put(byName ? Cod : Nom, byName ? client->code : client->name);
    put(QStringLiteral("FNumeroT"), client->number);
    put(QStringLiteral("FTelefono"), client->phone);
    put(QStringLiteral("FFax"), client->fax);
    put(QStringLiteral("FDireccion"), client->address);
    put(QStringLiteral("FEmail"), client->email);
    put(QStringLiteral("FCCiudad"), client->cityCode);
    put(QStringLiteral("FComentario"), client->comment);
    // The flags are loaded whichever way the client is chosen: the save
    // writes them back, so flags left over from another client would be
    // checked against this one's number and stored over its own.
    control(QStringLiteral("Check1")).setChecked(client->nit);
    control(QStringLiteral("Check2")).setChecked(client->cc);
    // With this caption, saveClient applies the identification-length checks even when the number
    // is empty.
    put(QStringLiteral("Grabar"), SaveUpdate);
    HabilitaObra(1);
    // Chosen by code, the site state always resets and Command2 is enabled; chosen by name, only a
    // shown site is reset.
    if (!byName) {
        control(Command2).setEnabled(true);
        setSiteState(SiteState::None);
    } else if (siteState() == SiteState::Shown) {
        // The site shown belonged to the client before; a new site being
        // typed stays (the editor opens the form that way).
        setSiteState(SiteState::None);
    }
    // The city box shows the catalogue name of the stored city code.
    put(QStringLiteral("FCiudad"), cityName(context().mainDb, client->cityCode));
    control(QStringLiteral("FNombreO")).setItems(SiteRecords(context().mainDb).names(client->code));
    // The site list now belongs to this client, and the panel is emptied with the unit back to
    // centimetres.
    clearSitePanel(SiteRecords::Centimetres);
}

void Empresas::takeCityCode()
{
    const QString city = value(QStringLiteral("FCiudad"));
    // A name that is not in the catalogue leaves the client without a city
    // code rather than keeping the code of the city shown before.
    const std::optional<QString> code = city.isEmpty() ? std::nullopt : cityCode(context().mainDb, city);
    // An empty box clears the code too, without a lookup.
    put(QStringLiteral("FCCiudad"), code.value_or(QString()));
}

// Returns false and puts the focus on FCiudad when the typed name is unknown; otherwise returns
// true, refreshing FCCiudad for a known name.
bool Empresas::cityKnown()
{
    const QString city = value(QStringLiteral("FCiudad"));
    if (city.isEmpty())
        return true; // a code kept without a catalogue name stays as loaded
    // The client row keeps a city code, so a name the catalogue does not
    // know cannot be stored: the person is told and the typed name stays
    // in its box to be corrected, rather than the city vanishing on save.
    const std::optional<QString> code = cityCode(context().mainDb, city);
    if (!code) {
        dialogs().message(QStringLiteral("La ciudad \"%1\" no está en la lista de ciudades. Seleccione una ciudad de la "
                                         "lista o deje la casilla vacía.")
                              .arg(city),
                          Icon::Error, Buttons::Ok);
        requestFocus(QStringLiteral("FCiudad"));
        return false;
    }
    put(QStringLiteral("FCCiudad"), *code);
    return true;
}

void Empresas::saveClient()
{
    Hourglass hourglass(dialogs());
    // A name is required before any other check runs.
    if (value(Nom).isEmpty()) {
        dialogs().message(QStringLiteral("El Nombre del Cliente es Obligatorio"), Icon::Error, Buttons::Ok);
        return;
    }
    const QString number = value(QStringLiteral("FNumeroT"));
    const QString caption = value(QStringLiteral("Grabar"));
    // The checks run when a number is typed or the caption is not SaveNew. A client created after
    // Nuevo with no number skips them, while the opening caption SaveFirst still checks an empty
    // number. With Check2 ticked, fewer than nine characters is refused ("12345678"); with Check1
    // ticked, fewer than six.
    if (!number.isEmpty() || caption != SaveNew) {
        if (control(QStringLiteral("Check2")).checked() && number.size() < 9) {
            dialogs().message(QStringLiteral("El nit no es valido, por favor revise"), Icon::Error, Buttons::Ok);
            return;
        }
        if (control(QStringLiteral("Check1")).checked() && number.size() < 6) {
            dialogs().message(QStringLiteral("La cedula de ciudadania no es valida, por favor revise"), Icon::Error,
                              Buttons::Ok);
            return;
        }
    }
    if (!cityKnown())
        return;
    // The code box carries the client's code. A new client typed with its
    // number only in FNumeroT is saved under that number; when both boxes
    // are filled the code box wins.
    if ((caption == SaveNew || caption == SaveFirst) && value(Cod).isEmpty())
        put(Cod, number);
    const QString code = value(Cod);
    // Still empty when neither box held anything: nothing is saved and no message is shown.
    if (code.isEmpty())
        return;

    ClientFields fields;
    fields.code = code;
    fields.name = value(Nom);
    fields.phone = value(QStringLiteral("FTelefono"));
    fields.fax = value(QStringLiteral("FFax"));
    fields.address = value(QStringLiteral("FDireccion"));
    fields.email = value(QStringLiteral("FEmail"));
    fields.cityCode = value(QStringLiteral("FCCiudad"));
    fields.comment = value(QStringLiteral("FComentario"));
    // Only the flag of the chosen type is written: Nit writes the nit column from Check1, Cedula
    // writes the cc column from Check2. The other column keeps its stored value on an update.
    const QString type = value(QStringLiteral("Combo1"));
    if (type == u"Nit")
        fields.nit = control(QStringLiteral("Check1")).checked();
    else if (type == u"Cedula")
        fields.cc = control(QStringLiteral("Check2")).checked();

    const ClientRecords clients(context().mainDb);
    // Insert or update is decided by whether the code exists, not by the caption. A new client
    // takes its counter from the number typed, and the site panel opens for it.
    if (!clients.byCode(code)) {
        clients.insert(fields, ClientRecords::startingCounter(number));
        put(QStringLiteral("Grabar"), SaveUpdate);
        control(Command2).setEnabled(true);
        HabilitaObra(1);
        control(QStringLiteral("FNombreO")).setItems(SiteRecords(context().mainDb).names(code));
    } else {
        clients.update(fields);
    }
    // Refilled because the saved code or name may be new.
    refillClientLists();
}

void Empresas::newClient()
{
    // The ten client boxes are emptied; Combo1 keeps its chosen type.
    for (const char* name : {"Cod", "Nom", "FNumeroT", "FTelefono", "FFax", "FDireccion", "FEmail", "FCCiudad",
                             "FCiudad", "FComentario"})
        put(QString::fromLatin1(name), QString());
    control(QStringLiteral("FNombreO")).clearItems();
    put(QStringLiteral("Grabar"), SaveNew);
    control(QStringLiteral("Check1")).setChecked(false);
    control(QStringLiteral("Check2")).setChecked(false);
    // The unit is left empty, so saveSite refuses a site until a unit is picked again.
    clearSitePanel(QString());
    setSiteState(SiteState::None);
    HabilitaObra(0);
}

void Empresas::deleteClient()
{
    const QString code = value(Cod);
    if (code.isEmpty())
        return;
    // The question shows the name upper-cased; any answer but Yes keeps the client.
    const Answer answer = dialogs().message(QStringLiteral("Esta seguro de borrar el cliente  ") + value(Nom).toUpper(),
                                            Icon::Question, Buttons::YesNo);
    if (answer != Answer::Yes)
        return;
    // Only the client row is removed; the form is then reset as by Nuevo and the lists refilled.
    ClientRecords(context().mainDb).remove(code);
    newClient();
    refillClientLists();
}

// --------------------------------------------------------------- site panel

Empresas::SiteState Empresas::siteState() const
{
    // Any other caption, the initial SiteNone included, reads as None.
    const QString caption = value(Command2);
    if (caption == SiteNew)
        return SiteState::New;
    if (caption == SiteShown)
        return SiteState::Shown;
    return SiteState::None;
}

void Empresas::setSiteState(SiteState state)
{
    Control& button = control(Command2);
    switch (state) {
    case SiteState::None: button.setText(SiteNone); break;
    case SiteState::New: button.setText(SiteNew); break;
    case SiteState::Shown: button.setText(SiteShown); break;
    }
    // A default QColor clears the red of a new site.
    button.setBackColor(state == SiteState::New ? NewSiteColor : QColor());
}

void Empresas::resetContacts()
{
    m_contacts.reset();
    // Tells the view the grid's texts changed so it can redraw them.
    emit controlChanged(Contacto3);
}

// FUnidad gets the given unit. m_codeDrawn goes false because no drawn code is shown any more, and
// the contacts go back to one empty row.
void Empresas::clearSitePanel(const QString& unit)
{
    for (const char* name : {"FNombreO", "FDireccionO", "FCiudadO", "FDepartamentoO", "FTipoV", "FConsecutivo"})
        put(QString::fromLatin1(name), QString());
    put(QStringLiteral("FUnidad"), unit);
    m_codeDrawn = false;
    resetContacts();
}

void Empresas::showSite(const SiteRow& site)
{
    // FTipoV is filled from the record's owner and FUnidad from its contractor.
    put(QStringLiteral("FConsecutivo"), site.code);
    put(QStringLiteral("FDireccionO"), site.address);
    put(QStringLiteral("FCiudadO"), site.city);
    put(QStringLiteral("FDepartamentoO"), site.department);
    put(QStringLiteral("FTipoV"), site.owner);
    put(QStringLiteral("FUnidad"), site.contractor);
    m_codeDrawn = false;
    setSiteState(SiteState::Shown);
    m_contacts.reset();
    // Each contact fills the current last row and then opens a new one, so the grid ends with an
    // empty row: two contacts give three rows.
    for (const SiteContact& contact : SiteRecords(context().mainDb).contacts(value(Cod), site.code)) {
        const int row = m_contacts.rowCount();
        m_contacts.setText(row, ContactTable::Name, contact.name);
        m_contacts.setText(row, ContactTable::Position, contact.position);
        m_contacts.setText(row, ContactTable::Phone, contact.phone);
        m_contacts.setText(row, ContactTable::Email, contact.email);
        m_contacts.appendRow();
    }
    emit controlChanged(Contacto3);
}

void Empresas::chooseSiteCity()
{
    // An unknown city leaves the department as it was; a known city without a department empties
    // the box.
    if (const auto department = cityDepartment(context().mainDb, value(QStringLiteral("FCiudadO"))))
        put(QStringLiteral("FDepartamentoO"), *department);
}

void Empresas::leaveSiteName()
{
    const QString name = value(QStringLiteral("FNombreO"));
    // Passing through an empty box, or a disabled panel, asks nothing.
    if (siteState() != SiteState::None || !control(QStringLiteral("FNombreO")).enabled() || name.isEmpty()
        || value(Cod).isEmpty())
        return;
    // A known name shows that site; an unknown name only tells how to start a new site.
    if (const auto site = SiteRecords(context().mainDb).byName(value(Cod), name))
        showSite(*site);
    else
        dialogs().message(QStringLiteral("Si va a Crear una Nueva obra por favor de click en nueva obra"),
                          Icon::Information, Buttons::Ok);
}

void Empresas::chooseSite()
{
    Hourglass hourglass(dialogs());
    // No site of that name for this client changes nothing.
    if (const auto site = SiteRecords(context().mainDb).byName(value(Cod), value(QStringLiteral("FNombreO"))))
        showSite(*site);
}

void Empresas::newSite()
{
    const QString client = value(Cod);
    if (client.isEmpty())
        return;
    // The code is drawn before the panel is cleared, and m_codeDrawn is set afterwards because
    // clearSitePanel resets it; the save then knows the code shown was drawn here.
    const QString code = SiteRecords(context().mainDb).nextCode(client);
    clearSitePanel(SiteRecords::Centimetres);
    setSiteState(SiteState::New);
    put(Ayudacon, QStringLiteral("Digite los datos de la Obra y luego oprima el botón de grabar"));
    put(QStringLiteral("FConsecutivo"), code);
    m_codeDrawn = true;
    requestFocus(QStringLiteral("FNombreO"));
}

void Empresas::saveSite()
{
    Hourglass hourglass(dialogs());
    const QString client = value(Cod);
    if (client.isEmpty())
        return;
    // Only the first contact row is checked: it needs a name, and then a phone.
    if (m_contacts.text(1, ContactTable::Name).trimmed().isEmpty()) {
        dialogs().message(QStringLiteral("Para poder continuar debe crear 1 contacto con numero de telefono"),
                          Icon::Error, Buttons::Ok);
        return;
    }
    if (m_contacts.text(1, ContactTable::Phone).trimmed().isEmpty()) {
        dialogs().message(QStringLiteral("El contacto debe tener numero de telefono"), Icon::Error, Buttons::Ok);
        return;
    }
    // An empty unit, as left by Nuevo, is refused here.
    const QString unit = value(QStringLiteral("FUnidad"));
    if (unit != SiteRecords::Centimetres && unit != SiteRecords::Metres) {
        // Asked as a question, but whatever the answer the site is not saved.
        dialogs().message(QStringLiteral("Debe Selecionar una Unidad de Medida para poder continuar"), Icon::Question,
                          Buttons::YesNo);
        return;
    }
    const QString name = value(QStringLiteral("FNombreO"));
    if (name.trimmed().isEmpty()) {
        // A site without a name could never be chosen again.
        dialogs().message(QStringLiteral("El Nombre de la Obra es Obligatorio"), Icon::Error, Buttons::Ok);
        return;
    }

    SiteFields fields;
    fields.client = client;
    fields.code = value(QStringLiteral("FConsecutivo"));
    fields.name = name;
    fields.address = value(QStringLiteral("FDireccionO"));
    fields.city = value(QStringLiteral("FCiudadO"));
    fields.department = value(QStringLiteral("FDepartamentoO"));
    fields.vehicleType = value(QStringLiteral("FTipoV"));
    fields.unit = unit;
    QList<SiteContact> contacts;
    // Every row is passed, the trailing empty one included.
    for (int row = 1; row <= m_contacts.rowCount(); ++row)
        contacts << SiteContact{m_contacts.text(row, ContactTable::Name), m_contacts.text(row, ContactTable::Position),
                                m_contacts.text(row, ContactTable::Phone), m_contacts.text(row, ContactTable::Email)};

    const SiteRecords sites(context().mainDb);
    // The store returns the code it used, which replaces FConsecutivo; m_codeDrawn is cleared once
    // the code is stored.
    const SiteRecords::Saved saved = sites.save(fields, contacts, m_codeDrawn);
    m_codeDrawn = false;
    put(QStringLiteral("FConsecutivo"), saved.code);
    control(QStringLiteral("FNombreO")).setItems(sites.names(client));
    setSiteState(SiteState::Shown);
    put(Ayudacon, QString());
}

void Empresas::deleteSite()
{
    Hourglass hourglass(dialogs());
    const QString code = value(QStringLiteral("FConsecutivo"));
    if (code.isEmpty())
        return;
    // The panel is cleared only on Yes, but the site state returns to None whatever the answer.
    const Answer answer = dialogs().message(QStringLiteral("Esta seguro de borrar este Obra"), Icon::Question,
                                            Buttons::YesNo);
    if (answer == Answer::Yes) {
        const SiteRecords sites(context().mainDb);
        sites.remove(value(Cod), code);
        clearSitePanel(SiteRecords::Centimetres);
        control(QStringLiteral("FNombreO")).setItems(sites.names(value(Cod)));
    }
    setSiteState(SiteState::None);
}

// ------------------------------------------------------------- contact grid

void Empresas::userCellEdit(const QString& grid, int row, int column, const QString& text)
{
    // Any other grid goes to the base class.
    if (grid != Contacto3)
        return FormModel::userCellEdit(grid, row, column, text);
    // An edit to a disabled grid or outside the table throws FormError naming the grid and the
    // cell.
    if (!control(Contacto3).enabled())
        throw FormError(QStringLiteral("El control %1 de %2 no está disponible").arg(grid, name()));
    if (!m_contacts.contains(row, column))
        throw FormError(QStringLiteral("La grilla %1 no tiene la celda %2, %3").arg(grid).arg(row).arg(column));
    m_contacts.setText(row, column, text);
    // The grid always ends with one empty row: whatever is typed into the
    // last row opens the next one, so no typed contact is left behind.
    if (row == m_contacts.rowCount() && !m_contacts.rowBlank(row))
        m_contacts.appendRow();
    emit controlChanged(Contacto3);
}

void Empresas::userCellClick(const QString& grid, int row, int column)
{
    if (grid != Contacto3)
        return FormModel::userCellClick(grid, row, column);
    // A click only validates the cell; nothing changes.
    if (!m_contacts.contains(row, column))
        throw FormError(QStringLiteral("La grilla %1 no tiene la celda %2, %3").arg(grid).arg(row).arg(column));
}

QString Empresas::cellText(const QString& grid, int row, int column) const
{
    if (grid != Contacto3)
        return FormModel::cellText(grid, row, column);
    if (!m_contacts.contains(row, column))
        throw FormError(QStringLiteral("La grilla %1 no tiene la celda %2, %3").arg(grid).arg(row).arg(column));
    // Reads come from the ContactTable, the only store of the grid's texts.
    return m_contacts.text(row, column);
}

} // namespace cv
