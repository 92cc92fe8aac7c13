// The editor's header: the chain client → site → sector → list → element →
// plan, each choice refilling what follows it, and the header weights.
#include "barlist/Form3.h"
#include "barlist/ListQueries.h"
#include "barlist/MarkRegister.h"
#include "clients/Empresas.h"
#include "clients/SiteRecords.h"
#include "data/ValueText.h"
#include "forms/WindowHost.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace cv {

namespace {
// Element names are compared exactly in showGridFor, so a name differing in case or spacing opens
// the bar grid like any ordinary element.
const QString StockElement = QStringLiteral("Productos Stock");
const QString StandardMesh = QStringLiteral("Malla Estandar");
const QString CutMesh = QStringLiteral("Malla Cortada");

} // namespace

// The chain starts here: clientPicked later turns the chosen name into a code and fills the sites
// for it.
void Form3::fillClients()
{
    control(QStringLiteral("FCliente")).setItems(ListQueries::clientNames(context().mainDb));
}

// Resolves the client's code from its name, puts it into FCCliente, shows the name in the main
// window's caption and refills the site combo for that code.
void Form3::clientPicked()
{
    const Database& db = context().mainDb;
    const QString name = control(QStringLiteral("FCliente")).text();
    // An unknown name gives an empty code rather than a failure, so the code box is cleared and
    // the sites are queried with an empty code.
    const QString code = ListQueries::clientCode(db, name).value_or(QString());
    control(QStringLiteral("FCCliente")).setText(code);
    context().caption = QStringLiteral("Korvel Ulmec    ") + name;
    // The caption is still stored in the context when there is no host or no window of that name;
    // only the window update is skipped.
    if (FormModel* main = context().host ? context().host->find(QStringLiteral("Pelmaris")) : nullptr)
        main->setCaption(context().caption);
    control(QStringLiteral("FObra")).setItems(ListQueries::siteNames(db, code));
}

// Handles a typed client: an empty name does nothing, and a known name runs clientPicked. For an
// unknown name, a "yes" opens the client form with a generated code and closes this editor.
void Form3::clientEntered()
{
    const QString name = control(QStringLiteral("FCliente")).text();
    if (name.isEmpty())
        return;
    if (ListQueries::clientCode(context().mainDb, name)) {
        clientPicked();
        return;
    }
    if (dialogs().message(QStringLiteral("Este Cliente no existe desea Crearlo"), Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    // The generated code is the first three characters plus the name's length, e.g. "Acme Ltd"
    // gives "Acm8".
    openClients(name.left(3) + QString::number(name.size()), name);
    close();
}

void Form3::sitePicked()
{
    const Database& db = context().mainDb;
    const QString client = control(QStringLiteral("FCCliente")).text();
    const auto info = ListQueries::site(db, client, control(QStringLiteral("FObra")).text());
    // An unknown site returns before anything is written, so FCObra keeps whatever code it held.
    if (!info)
        return;
    control(QStringLiteral("FCObra")).setText(info->code);
    // The marks box is only ever switched on here, never off, unlike the metre box below, which
    // follows the site both ways.
    if (info->companyMarks)
        control(QStringLiteral("FMarca")).setChecked(true);
    // The metre factor follows the site chosen now, never an earlier one.
    control(QStringLiteral("Decimetros")).setChecked(info->metres);
    Control& sector = control(QStringLiteral("FFRente"));
    sector.setVisible(info->sectors);

    const QStringList sectors = ListQueries::sectors(db, client, info->code);
    // A site with no stored sectors still gets one entry, "Unico", so sectorPicked below always
    // reads a sector text.
    sector.setItems(sectors.isEmpty() ? QStringList{QStringLiteral("Unico")} : sectors);
    sector.setListIndex(0);
    // visible() is read after setVisible(info->sectors), so the warning fires when sectors are off
    // for the site yet more than one is stored.
    if (!sector.visible() && sectors.size() > 1)
        dialogs().message(QStringLiteral("Esta Obra tiene varios Sectores con informacion, pero no esta activado el manejo "
                                         "de Sectores en las caracteristicas de la obra"),
                          Icon::Error, Buttons::Ok);
    // This must follow setListIndex(0), because sectorPicked reads the sector box's text to choose
    // the lists.
    sectorPicked();
    rebuildMarkRegister(db, client, info->code);
    // Ends by clearing the element entry, so nothing typed for the previous site carries over.
    LimpiarLista();
}

// Runs when the site box is left. It acts only when a site name and a client code are present and
// FCObra is still empty, that is, when the site has not yet been resolved.
void Form3::siteLeft()
{
    const QString siteName = control(QStringLiteral("FObra")).text();
    const QString client = control(QStringLiteral("FCCliente")).text();
    if (siteName.isEmpty() || client.isEmpty() || !control(QStringLiteral("FCObra")).text().isEmpty())
        return;
    const Database& db = context().mainDb;
    if (ListQueries::site(db, client, siteName)) {
        sitePicked();
        return;
    }
    if (dialogs().message(QStringLiteral("Esta Obra no existe desea Crearla"), Icon::Question, Buttons::YesNo) != Answer::Yes) {
        // A refusal empties the site box, so leaving it again does not repeat the question.
        control(QStringLiteral("FObra")).setText(QString());
        return;
    }
    // The new site's record is created first, so the sitePicked call below finds it and fills
    // FCObra with the new code.
    const QString code = SiteRecords(db).create(client, siteName);
    control(QStringLiteral("FGancho")).setChecked(true);
    control(QStringLiteral("FMarca")).setChecked(true);
    control(QStringLiteral("FLista")).setText(QString());
    Control& sites = control(QStringLiteral("FObra"));
    // Adding only when the name is missing keeps the combo free of duplicate entries.
    if (sites.itemIndex(siteName) < 0)
        sites.addItem(siteName);
    sitePicked();
    // The client form opens after sitePicked, on the client's code and the new site's code.
    openClients(client, control(QStringLiteral("FCliente")).text(), siteName, code);
}

// The caller marker is set even when there is no host. If the opened form is not an Empresas,
// qobject_cast gives null and nothing is filled.
void Form3::openClients(const QString& code, const QString& name, const QString& siteName, const QString& siteCode)
{
    AppContext& ctx = context();
    ctx.callerMarker = QStringLiteral("Listas");
    if (!ctx.host)
        return;
    if (auto* clients = qobject_cast<Empresas*>(ctx.host->open(QStringLiteral("Empresas"), true)))
        clients->fillFromOpener(code, name, siteName, siteCode);
}

// The lists are filtered by client code, site code and sector text. Each of these is set by the
// steps before it in the chain.
void Form3::sectorPicked()
{
    control(QStringLiteral("FLista")).setItems(ListQueries::lists(context().mainDb, control(QStringLiteral("FCCliente")).text(),
                                                                   control(QStringLiteral("FCObra")).text(),
                                                                   control(QStringLiteral("FFRente")).text()));
}

void Form3::selectList()
{
    const ListKey key = listKey();
    const Database& db = context().mainDb;
    // m_shownList records which list the header's saved elements and weight now belong to;
    // newListTyped updates it the same way.
    m_shownList = key;
    control(QStringLiteral("ElementosD")).setItems(ListQueries::savedElements(db, key));
    showStoredListWeight();
    // LimpiarLista comes last, so the element entry starts empty for the newly chosen list.
    LimpiarLista();
}

// FPesoT keeps the stored weight unrounded for later sums, while FPesoL shows it in whole
// kilograms. When no weight is stored, both boxes are empty.
void Form3::showStoredListWeight()
{
    const auto weight = ListQueries::listWeight(context().mainDb, listKey());
    control(QStringLiteral("FPesoT")).setText(weight ? numberText(*weight) : QString());
    setWeightLabel(QStringLiteral("FPesoL"), weight);
    control(QStringLiteral("FPesoE")).setText(QString());
}

void Form3::newListTyped()
{
    // A list typed anew has neither stored weight nor saved elements: what the
    // header showed belonged to the list chosen before, and its weight would
    // otherwise be stored as the new list's (Pesop) and added to its total.
    m_shownList = listKey();
    control(QStringLiteral("FPesoT")).setText(QString());
    control(QStringLiteral("ElementosD")).setItems({});
    const QString element = control(QStringLiteral("FPesoE")).text();
    // The list label then shows only the element being typed, or stays empty when no element
    // weight is shown.
    setWeightLabel(QStringLiteral("FPesoL"), element.isEmpty() ? std::nullopt : std::optional<double>(leadingNumber(element)));
}

// Returns the element entry to its starting state: quantity, number and plan are set to "1" and
// the first row is made current. The visible grid is left as it is.
void Form3::LimpiarLista()
{
    control(QStringLiteral("FPesoE")).setText(QString());
    m_session.resetBars();
    control(QStringLiteral("FCantidad")).setText(QStringLiteral("1"));
    control(QStringLiteral("FElemento")).setText(QString());
    control(QStringLiteral("FNumero")).setText(QStringLiteral("1"));
    control(QStringLiteral("FPlano")).setText(QStringLiteral("1"));
    applyQuantityFormulas();
    setCurrentRow(1);
}

// Chooses the grid from the element name: "Productos Stock" shows AStock, either mesh name shows
// Mallas, and anything else, empty included, shows the bar grid Lista. Mallas1 is shown only for
// the standard mesh.
void Form3::showGridFor(const QString& element)
{
    const bool stock = element == StockElement;
    const bool mesh = element == StandardMesh || element == CutMesh;
    const bool special = stock || mesh;
    control(QStringLiteral("Lista")).setVisible(!special);
    control(QStringLiteral("AStock")).setVisible(stock);
    control(QStringLiteral("Mallas")).setVisible(mesh);
    control(QStringLiteral("Mallas1")).setVisible(element == StandardMesh);
    for (const char* box : {"FNumero", "FPlano"})
        control(QString::fromLatin1(box)).setEnabled(!special);
    // Special elements get fixed number and plan texts in boxes the user cannot edit, e.g. a cut
    // mesh gets "MC001" and "001".
    if (stock) {
        this->stock().reset();
        control(QStringLiteral("FNumero")).setText(QStringLiteral("PS001"));
        control(QStringLiteral("FPlano")).setText(QStringLiteral("001"));
    } else if (mesh) {
        this->mesh().reset();
        // For a standard mesh, the length and width columns are locked; a cut mesh leaves them
        // editable.
        this->mesh().lockSizes(element == StandardMesh);
        control(QStringLiteral("FNumero")).setText(element == StandardMesh ? QStringLiteral("MA001") : QStringLiteral("MC001"));
        control(QStringLiteral("FPlano")).setText(QStringLiteral("001"));
    } else {
        // The element and quantity boxes are enabled again here, because switchMode disables them
        // for stock and mesh.
        control(QStringLiteral("FElemento")).setEnabled(true);
        control(QStringLiteral("FCantidad")).setEnabled(true);
        control(QStringLiteral("FNumero")).setText(QStringLiteral("1"));
        control(QStringLiteral("FPlano")).setText(QStringLiteral("1"));
    }
}

void Form3::elementPicked()
{
    // showGridFor overwrites FNumero, so callers that know the number must set it after this call,
    // as savedElementPicked does.
    showGridFor(control(QStringLiteral("FElemento")).text());
    m_session.resetBars();
    control(QStringLiteral("FCantidad")).setText(QStringLiteral("1"));
    applyQuantityFormulas();
    setCurrentRow(1);
}

// A saved entry is split at its first double space into element and number, e.g. "Viga V1  12"
// gives "Viga V1" and "12". An entry without a double space has no number, so loadElement fills
// only the plans.
void Form3::savedElementPicked()
{
    const QString entry = control(QStringLiteral("ElementosD")).text();
    const int split = entry.indexOf(QStringLiteral("  "));
    const QString element = split >= 0 ? entry.left(split) : entry;
    const QString number = split >= 0 ? entry.mid(split + 2) : QString();
    showLogo();
    m_session.clearDimensions();
    control(QStringLiteral("FElemento")).setText(element);
    elementPicked();
    control(QStringLiteral("FNumero")).setText(number);
    loadElement();
}

// The plan combo is filled and its first plan selected before the session loads the rows. Rows are
// loaded only when both element and number are set.
void Form3::loadElement()
{
    const ElementKey key = elementKey();
    const QString kind = rowKind();
    const QStringList plans = ListQueries::plans(context().mainDb, key.list, key.element, key.number, kind);
    Control& plan = control(QStringLiteral("FPlano"));
    plan.setItems(plans);
    if (!plans.isEmpty())
        plan.setListIndex(0);
    if (!key.element.isEmpty() && !key.number.isEmpty())
        m_session.load(kind);
    if (plans.size() > 1)
        dialogs().message(QStringLiteral("El elemento tiene mas de 1 plano"), Icon::Error, Buttons::Ok);
}

void Form3::planChosen()
{
    const ElementKey key = elementKey();
    if (!key.element.isEmpty() && !key.number.isEmpty())
        m_session.load(QStringLiteral("FI"));
}

// Checks the quantity when its box is left. Zero is reset to 1, and a fraction is rounded to a
// whole number, e.g. 3.7 becomes 4 (nearbyint, so 2.5 becomes 2 under the default rounding mode).
// Over 10 only asks, with an Ok button, and keeps the value.
void Form3::quantityLeft()
{
    Control& quantity = control(QStringLiteral("FCantidad"));
    const double value = leadingNumber(quantity.text());
    if (value == 0) {
        dialogs().message(QStringLiteral("Recuerde que en este campo va la cantidad de elementos que se van a digitar"),
                          Icon::Error, Buttons::Ok);
        quantity.setText(QStringLiteral("1"));
    } else if (value != std::floor(value)) {
        dialogs().message(QStringLiteral("Recuerde que en este campo va la cantidad de elementos sin DECIMALES"), Icon::Error,
                          Buttons::Ok);
        quantity.setText(QString::number(static_cast<qint64>(std::nearbyint(value))));
    } else if (value > 10) {
        dialogs().message(QStringLiteral("Está seguro de querer multiplicar por ") + numberText(value)
                              + QStringLiteral(" Los Items en la Cartavarra"),
                          Icon::Question, Buttons::Ok);
    }
    applyQuantityFormulas();
}

// The list label becomes FPesoT, the weight of the other elements, plus this element's weight. For
// example, 1234.6 plus 10.7 shows the whole-kilogram form of 1245.3. An empty FPesoE leaves the
// label untouched.
void Form3::updateListWeight()
{
    const QString element = control(QStringLiteral("FPesoE")).text();
    if (element.isEmpty())
        return;
    // The element's weight as the grid sums it, not as "Peso Elemento" rounds
    // it: rounding each part first could put the list a kilogram away from
    // the sum of its rows (what the export's summary shows).
    const double elementKg = m_session.elementWeightKg().value_or(leadingNumber(element));
    setWeightLabel(QStringLiteral("FPesoL"), leadingNumber(control(QStringLiteral("FPesoT")).text()) + elementKg);
}

void Form3::setWeightLabel(const QString& name, std::optional<double> kg)
{
    // The flag passed to wholeKilograms is the same for every weight label this file sets.
    control(name).setText(kg ? wholeKilograms(*kg, true) : QString());
}

// Asks first, then offers the current plan name for editing. A cancel, an empty answer or an empty
// name from keyBoxName stops before the database is changed. selectList then reloads the saved
// elements and the weight.
void Form3::renamePlan()
{
    const ElementKey key = elementKey();
    if (key.plan.isEmpty())
        return;
    if (dialogs().message(QStringLiteral("Desea cambiar el nombre del Plano"), Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    const auto answer = dialogs().input(QStringLiteral("Digite el nombre del Plano"), QStringLiteral("Cambia Nombre del Plano"), key.plan);
    if (!answer || answer->isEmpty())
        return;
    const QString plan = keyBoxName(*answer, PlanNameLength);
    if (plan.isEmpty())
        return;
    ListQueries::renamePlan(context().mainDb, key, plan);
    selectList();
}

// Prepares a new list: the VK60 boxes are checked, the A37 boxes cleared and the hook box checked.
// Then the element entry, every weight box and the saved-element list are emptied.
void Form3::resetForNewList()
{
    control(QStringLiteral("FLista")).setText(QString());
    for (const char* box : {"VK60N2", "VK60N3", "VK60N4"})
        control(QString::fromLatin1(box)).setChecked(true);
    for (const char* box : {"A37N2", "A37N3", "A37N4"})
        control(QString::fromLatin1(box)).setChecked(false);
    control(QStringLiteral("FGancho")).setChecked(true);
    // A new list has no other elements yet: nothing of the previous list's
    // weight may reach its header (Pesop) or its list weight.
    control(QStringLiteral("FPesoT")).setText(QString());
    resetElement();
    control(QStringLiteral("FPesoE")).setText(QString());
    control(QStringLiteral("FPesoL")).setText(QString());
    control(QStringLiteral("ElementosD")).setItems({});
}

void Form3::resetElement()
{
    control(QStringLiteral("FElemento")).setText(QString());
    // Showing the grid for an empty name brings back the bar grid after a stock or mesh element.
    showGridFor(QString());
    control(QStringLiteral("FPlano")).setItems({});
    control(QStringLiteral("FPlano")).setText(QStringLiteral("1"));
    control(QStringLiteral("FPesoE")).setText(QString());
    m_session.resetBars();
    m_session.clearDimensions();
    showLogo();
    m_session.setMarkValue(QString());
    control(QStringLiteral("FCantidad")).setText(QStringLiteral("0"));
    control(QStringLiteral("FCantidad")).setText(QStringLiteral("1"));
    applyQuantityFormulas();
    setCurrentRow(1);
}

// Returns false when the save question is cancelled, leaving everything as typed. Otherwise it
// resets the element but keeps the list weight label, recomputed from the stored list.
bool Form3::resetForNewElement()
{
    // What is typed in the grid on show (bars, stock or meshes) is offered for saving first.
    if (!saveQuestion())
        return false;
    const QString listWeight = control(QStringLiteral("FPesoL")).text();
    resetElement();
    // resetElement empties FPesoE, so the updateListWeight call below changes this restored label
    // only if the reset's formulas have refilled that box.
    control(QStringLiteral("FPesoL")).setText(listWeight);
    // The other elements are now the whole stored list (the element just
    // saved, or not, as the user chose), unrounded: the label's whole
    // kilograms would carry their rounding into the next element's total.
    const auto stored = ListQueries::listWeight(context().mainDb, listKey());
    control(QStringLiteral("FPesoT")).setText(stored ? numberText(*stored) : QString());
    updateListWeight();
    return true;
}

// The hand-back is applied first, so the change handler for FCCliente sees the new client code.
void Form3::takeClientHandBack(const ClientHandBack& handBack)
{
    applyClientHandBack(*this, handBack);
    // The code changed under the client box: its sites follow.
    onChange(QStringLiteral("FCCliente"));
}

} // namespace cv

