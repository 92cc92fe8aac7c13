/*
 * Builds the bar list editor's window and links it to the BarListSession it owns. The constructor
 * creates every control with its starting text, visibility and check state. It then pushes the
 * header boxes and option boxes into the session, and keeps them in step through controlChanged.
 * The on* handlers route events by control name to the header routines, the session or the
 * EditorActions that registerEditorForms stores. The session drives the window back through the
 * EditorDisplay overrides, and the destructor detaches it. Until registerEditorForms has stored
 * actions, the report, copy, export and import buttons do nothing.
 */
#include "barlist/Form3.h"

#include "barlist/LimpiarF.h"
#include "data/UserText.h"
#include "barlist/ListQueries.h"
#include "data/ValueText.h"
#include "forms/WindowHost.h"

#include <QPointer>

namespace cv {

namespace {
// The main window's height when restored, and the editor's share of it (twips).
constexpr int MainWindowHeight = 11520;
// The starting height is 11520 - 1250 = 10270 twips, which visibleRows turns into (10270 - 3290 -
// 450) / 245 = 26 bar rows.
constexpr int EditorMargin = 1250;

// A name starting with 'V' gets the caption W60 and starts checked; the others get A37 and start
// unchecked. The last character is the size group that onClick uses to keep the two kinds
// exclusive.
const char* const gradeBoxes[] = {"VK60N2", "VK60N3", "VK60N4", "A37N2", "A37N3", "A37N4"};

// The header's boxes and check boxes the session keeps a copy of.
const struct {
    const char* control;
    HeaderField field;
} headerControls[] = {
    {"FCliente", HeaderField::ClientName}, {"FCCliente", HeaderField::ClientCode}, {"FCObra", HeaderField::SiteCode},
    {"FFRente", HeaderField::Sector},      {"FLista", HeaderField::List},          {"FElemento", HeaderField::Element},
    {"FNumero", HeaderField::Number},      {"FPlano", HeaderField::Plan},          {"FCantidad", HeaderField::Quantity},
    {"FPesoE", HeaderField::ElementWeight}, {"FPesoT", HeaderField::StoredWeight}, {"ValorMarca", HeaderField::MarkValue},
};
// Check boxes reach the session as on/off options rather than text. The grade boxes appear here as
// well as in gradeBoxes, so their states are mirrored too.
const struct {
    const char* control;
    EditorOption option;
} optionControls[] = {
    {"FMarca", EditorOption::MarkLanguage},  {"Decimetros", EditorOption::Metres},   {"FGancho", EditorOption::StandardHooks},
    {"VK60N2", EditorOption::W60Group2},     {"VK60N3", EditorOption::W60Group3},    {"VK60N4", EditorOption::W60Group4},
    {"A37N2", EditorOption::A37Group2},      {"A37N3", EditorOption::A37Group3},     {"A37N4", EditorOption::A37Group4},
};

// A function-local static: one action set shared by every Form3, built on first use. Each action
// may be empty, and onClick tests each one before calling it.
EditorActions& editorActions()
{
    static EditorActions actions;
    return actions;
}
} // namespace

void Form3::setActions(EditorActions actions)
{
    // Replaces the whole set. A later call drops every action of the earlier one.
    editorActions() = std::move(actions);
}

BarListSession* BarListSession::ofOpenEditor(AppContext& context)
{
    // Null when there is no host, no window named Form3, or that window is not a Form3. The
    // pointer is only good while that window lives.
    auto* editor = context.host ? qobject_cast<Form3*>(context.host->find(QStringLiteral("Form3"))) : nullptr;
    return editor ? &editor->session() : nullptr;
}

Form3::Form3(AppContext& context)
    : FormModel(QStringLiteral("Form3"), context), m_session(context), m_windowHeight(MainWindowHeight - EditorMargin)
{
    setCaption(QStringLiteral("Cartavarra"));
    // The limit defaults to 0 and is passed to setMaxLength as it is.
    auto combo = [this](const char* name, bool sorted, int limit = 0) -> Control& {
        Control& c = add(QString::fromLatin1(name), ControlKind::Combo);
        c.setSorted(sorted);
        c.setMaxLength(limit);
        return c;
    };
    // Hidden controls hold values that the session and handlers read but the user does not type,
    // such as the client and site codes.
    auto hidden = [this](const char* name, ControlKind kind = ControlKind::Text, const QString& text = {}) -> Control& {
        Control& c = add(QString::fromLatin1(name), kind, text);
        c.setVisible(false);
        return c;
    };
    combo("FCliente", true);
    hidden("FCCliente");
    combo("FObra", true);
    hidden("FCObra");
    combo("FFRente", true);
    combo("FLista", true, 20);
    combo("FElemento", true, 16);
    // The identification, quantity and plan start at "1". The plan combo is unsorted, unlike the
    // other header combos.
    hidden("FNumero", ControlKind::Text, QStringLiteral("1"));
    add(QStringLiteral("FCantidad"), ControlKind::Text, QStringLiteral("1"));
    combo("FPlano", false, 15).setText(QStringLiteral("1"));
    add(QStringLiteral("ElementosD"), ControlKind::List).setSorted(true);
    add(QStringLiteral("FPesoE"), ControlKind::Label);
    add(QStringLiteral("FPesoL"), ControlKind::Label);
    hidden("FPesoT");
    add(QStringLiteral("FMarca"), ControlKind::Check, QStringLiteral("Marca Korvel")).setChecked(true);
    hidden("Decimetros", ControlKind::Check, QStringLiteral("Metros"));
    hidden("FGancho", ControlKind::Check, QStringLiteral("Gancho Estandar")).setChecked(true);
    for (const char* box : gradeBoxes) {
        // For example, "VK60N2" gets the caption W60 and is checked, and "A37N2" gets A37 and is
        // unchecked. So at start each size group has only its W60 box on.
        Control& c = hidden(box, ControlKind::Check, QString::fromLatin1(box).startsWith(u'V') ? QStringLiteral("W60") : QStringLiteral("A37"));
        c.setChecked(QString::fromLatin1(box).startsWith(u'V'));
    }
    add(QStringLiteral("Ayudacon"), ControlKind::Label);
    hidden("ValorMarca");
    add(QStringLiteral("Image1"), ControlKind::Picture);
    add(QStringLiteral("Lista"), ControlKind::Grid);
    add(QStringLiteral("Medidas"), ControlKind::Grid);
    add(QStringLiteral("AStock"), ControlKind::Grid).setVisible(false);
    add(QStringLiteral("Mallas"), ControlKind::Grid).setVisible(false);
    add(QStringLiteral("Mallas1"), ControlKind::Label,
        QStringLiteral("Referencia de la malla está dada por 10 o 12 dígitos que identifican la separación entre alambres en "
                       "centímetros y los diámetros del refuerzo en milimetros, así: Marca Ulmec L Separación Ref. Longit. cm "
                       "X Separación Ref. Transv. cm - Diametro Ref. Lon. mm X Diametro Ref. Tran. mm.\nNota Importante: Los "
                       "términos longitudinal y transversal se refieren al método de fabricación y no a la ubicación del "
                       "refuerzo en la estructura.\nEjemplo: La malla referencia L15x30 - 5 x 4 es una malla con refuerzo "
                       "longitudinal de 5 mm cada 15 cm y refuerzo transversal de 4 mm cada 30 cm"))
        .setVisible(false);
    add(QStringLiteral("Command3"), ControlKind::Button, QStringLiteral("Productos de Stock"));
    add(QStringLiteral("Command5"), ControlKind::Button, QStringLiteral("Mallas Estandar"));
    add(QStringLiteral("Command8"), ControlKind::Button, QStringLiteral("Graficador"));
    add(QStringLiteral("Command16"), ControlKind::Button, QStringLiteral("Espirales"));
    add(QStringLiteral("Command9"), ControlKind::Button, QStringLiteral("Descargar"));
    add(QStringLiteral("FImportar"), ControlKind::Button, QStringLiteral("Importar"));
    add(QStringLiteral("Command18"), ControlKind::Button, QStringLiteral("Gancho"));
    add(QStringLiteral("Impre"), ControlKind::Button, QStringLiteral("&Informes"));
    add(QStringLiteral("ExportarBvbs"), ControlKind::Button, QStringLiteral("BVBS"));
    add(QStringLiteral("ExportarExcel"), ControlKind::Button, QStringLiteral("Excel"));
    add(QStringLiteral("Command7"), ControlKind::Button, QStringLiteral("Copiar Cartavarra"));
    add(QStringLiteral("ImportarEle"), ControlKind::Button, QStringLiteral("Copiar Elementos a Cartavarra"));
    add(QStringLiteral("FigurasKorvel"), ControlKind::Grid);
    add(QStringLiteral("MGanchoP"), ControlKind::Grid).setVisible(false);
    add(QStringLiteral("Total"), ControlKind::Label);
    add(QStringLiteral("cms"), ControlKind::Label, QStringLiteral("cm"));
    add(QStringLiteral("Nuevo"), ControlKind::Button, QStringLiteral("&Nuevo"));
    add(QStringLiteral("Grabar"), ControlKind::Button, QStringLiteral("&Grabar"));
    add(QStringLiteral("Borrar"), ControlKind::Button, QStringLiteral("&Eliminar"));
    add(QStringLiteral("Command14"), ControlKind::Button, QStringLiteral("Secuencia"));
    add(QStringLiteral("Command12"), ControlKind::Button, QStringLiteral("Cambiar Plano"));
    add(QStringLiteral("Terminar"), ControlKind::Button, QStringLiteral("&Cerrar"));
    // Windows that come with later work stay disabled until they exist.
    control(QStringLiteral("Command8")).setEnabled(FormRegistry::instance().has(QStringLiteral("Figuras")));
    // Checked once, at construction. A window registered later does not enable the button.
    control(QStringLiteral("Command16")).setEnabled(FormRegistry::instance().has(QStringLiteral("Espirales")));
    addPickerControls();
    connectGrids();
    // The session keeps the header's values: whatever changes a box (the
    // user, a handler, a view) changes the session's copy at once.
    m_session.setVisibleRows(visibleRows());
    m_session.setDisplay(this);
    for (const auto& h : headerControls)
        mirrorControl(QString::fromLatin1(h.control));
    for (const auto& o : optionControls)
        mirrorControl(QString::fromLatin1(o.control));
    connect(this, &FormModel::controlChanged, this, &Form3::mirrorControl);
    // Closing the window ends the session.
    connect(this, &FormModel::closed, &m_session, &BarListSession::ended);
}

// Maps a grid's name to the session's sheet behind it. Any other name gives null, so cellText and
// the other grid events fall back to FormModel.
Sheet* Form3::gridSheet(const QString& grid)
{
    if (grid == u"Lista")
        return &bars().sheet();
    if (grid == u"Medidas")
        return &dims().sheet();
    if (grid == u"AStock")
        return &stock().sheet();
    if (grid == u"MGanchoP")
        return &hooks();
    if (grid == u"Mallas")
        return &mesh().sheet();
    if (grid == u"FigurasKorvel")
        return &strip().sheet();
    return nullptr;
}

Form3::~Form3()
{
    // Detaches the form from the session before the form's parts go, so the session no longer
    // writes to controls being destroyed.
    m_session.setDisplay(nullptr);
}

void Form3::setWindowHeight(int twips)
{
    m_windowHeight = twips;
    // For example, 8000 twips gives (8000 - 3290 - 450) / 245 = 17 rows. The session is told at
    // once.
    m_session.setVisibleRows(visibleRows());
}

// The header table is checked first, then the options. A visibility change of a grid re-derives
// the mode, and AStock wins over Mallas. With both hidden, the mode is Bars. Other names are
// ignored.
void Form3::mirrorControl(const QString& name)
{
    for (const auto& h : headerControls)
        if (name == QLatin1String(h.control)) {
            m_session.headerShown(h.field, control(name).text());
            return;
        }
    for (const auto& o : optionControls)
        if (name == QLatin1String(o.control)) {
            m_session.optionShown(o.option, control(name).checked());
            return;
        }
    if (name == u"AStock" || name == u"Mallas" || name == u"Lista")
        m_session.setMode(control(QStringLiteral("AStock")).visible()   ? GridMode::Stock
                          : control(QStringLiteral("Mallas")).visible() ? GridMode::Mesh
                                                                         : GridMode::Bars);
}

// Writes every control mapped to the field. SiteCode goes into the hidden FCObra, not into the
// FObra name box.
void Form3::headerChanged(HeaderField field, const QString& text)
{
    for (const auto& h : headerControls)
        if (h.field == field)
            control(QString::fromLatin1(h.control)).setText(text);
}

void Form3::optionChanged(EditorOption option, bool on)
{
    for (const auto& o : optionControls)
        if (o.option == option)
            control(QString::fromLatin1(o.control)).setChecked(on);
}

void Form3::showPicture(const QString& file)
{
    control(QStringLiteral("Image1")).setText(file);
}

void Form3::showCutLength(const QString& text)
{
    control(QStringLiteral("Total")).setText(text);
}

void Form3::focusGrid(EditorGrid grid)
{
    // Indexes by the enum's integer value, so EditorGrid must stay in the order Bars, Dimensions,
    // Stock, Mesh, Hooks.
    static const char* const names[] = {"Lista", "Medidas", "AStock", "Mallas", "MGanchoP"};
    requestFocus(QString::fromLatin1(names[static_cast<int>(grid)]));
}

void Form3::focusHeader(HeaderField field)
{
    // The site's code has no box of its own: its name box takes the focus.
    if (field == HeaderField::SiteCode) {
        requestFocus(QStringLiteral("FObra"));
        return;
    }
    for (const auto& h : headerControls)
        if (h.field == field)
            requestFocus(QString::fromLatin1(h.control));
}

void Form3::elementSaved(const QString& entry, const QString& list, const QString& plan)
{
    // Empty values are skipped, and a value already listed is not added twice.
    const auto addIfMissing = [](Control& box, const QString& item) {
        if (!item.isEmpty() && box.itemIndex(item) < 0)
            box.addItem(item);
    };
    addIfMissing(control(QStringLiteral("ElementosD")), entry);
    addIfMissing(control(QStringLiteral("FLista")), list);
    addIfMissing(control(QStringLiteral("FPlano")), plan);
}

int Form3::visibleRows() const
{
    // Bar grid height = window height - 3290; each row 245 twips after 450 of header.
    const int gridHeight = m_windowHeight - 3290;
    // Any window shorter than 3985 twips still gets one row, so the session always has at least
    // one visible row.
    return std::max(1, (gridHeight - 450) / 245);
}

// A database error in the catalogue or client fill is shown. The bars are still reset and the
// quantity formulas applied, so the editor opens with an empty grid.
void Form3::load()
{
    const Database& db = context().mainDb;
    try {
        fillClients();
        m_session.prepareCatalogue();
        firstPickerPage();
        control(QStringLiteral("FElemento")).setItems(ListQueries::elementNames(db));
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
    m_session.resetBars();
    applyQuantityFormulas();
}

bool Form3::queryClose()
{
    const ElementKey key = elementKey();
    // With any key part empty there is nothing to save, so the window closes without asking.
    if (key.list.client.isEmpty() || key.list.site.isEmpty() || key.element.isEmpty() || key.number.isEmpty()
        || key.plan.isEmpty())
        return true;
    const Answer answer = dialogs().message(QStringLiteral("Desea Guardar los Cambios efectuados en ") + key.element
                                                + QStringLiteral("  ") + key.number,
                                            Icon::Question, Buttons::YesNoCancel);
    // Cancel, or a dismissed box (None), keeps the window open. No closes and drops the changes.
    if (answer == Answer::Cancel || answer == Answer::None)
        return false;
    // A save that did not go through (refused, or a failed write) keeps the
    // editor open with what was typed.
    if (answer == Answer::Yes)
        return m_session.save();
    return true;
}

void Form3::setHelp(const QString& text)
{
    control(QStringLiteral("Ayudacon")).setText(text);
}

// Trims the text and swaps each apostrophe for an acute accent. For example, " O'Brien " becomes
// "O´Brien".
QString Form3::acuteForApostrophes(const QString& text)
{
    QString out = oneLineText(text).trimmed();
    out.replace(u'\'', QChar(0x00B4));
    return out;
}

QString Form3::collapseBlanks(const QString& text)
{
    return cv::collapseBlanks(text);
}

void Form3::onEnter(const QString& name)
{
    static const QHash<QString, QString> help = {
        {QStringLiteral("FCliente"), QStringLiteral("Selecione el Cliente")},
        {QStringLiteral("FObra"), QStringLiteral("Selecione la Obra o digite el nombre para crearla")},
        {QStringLiteral("FFRente"), QStringLiteral("Selecione el frente de trabajo o digitelo")},
        {QStringLiteral("FLista"), QStringLiteral("Selecione la cartilla o digite el nombre para crearla")},
        {QStringLiteral("FElemento"), QStringLiteral("Selecione el Elemento o digite el nombre para crearlo")},
        {QStringLiteral("FPlano"), QStringLiteral("Digite el plano de el elemento")},
        {QStringLiteral("ElementosD"), QStringLiteral("Selecione el elemento que desea ver")},
    };
    // The header boxes get a help line. Entering the bar grid gives its current row back the
    // focused colour instead.
    if (help.contains(name))
        setHelp(help.value(name));
    else if (name == u"Lista")
        barGridFocus(true);
}

void Form3::onChange(const QString& name)
{
    if (name == u"FObra") {
        // Typing a site name forgets the site chosen before.
        control(QStringLiteral("FCObra")).setText(QString());
    } else if (name == u"FCantidad") {
        applyQuantityFormulas();
    } else if (name == u"FCCliente") {
        // A code with no client leaves the name box as it was, but the site list is still reloaded
        // for that code.
        const auto clientName = ListQueries::clientName(context().mainDb, control(name).text());
        if (clientName)
            control(QStringLiteral("FCliente")).setText(*clientName);
        control(QStringLiteral("FObra")).setItems(ListQueries::siteNames(context().mainDb, control(name).text()));
    }
}

void Form3::onPick(const QString& name)
{
    if (name == u"FCliente")
        clientPicked();
    else if (name == u"FObra")
        sitePicked();
    else if (name == u"FFRente")
        sectorPicked();
    else if (name == u"FLista")
        selectList();
    else if (name == u"FElemento")
        elementPicked();
    else if (name == u"ElementosD")
        savedElementPicked();
    else if (name == u"FPlano")
        planChosen();
}

void Form3::onLeave(const QString& name)
{
    if (name == u"FLista" || name == u"FElemento" || name == u"FPlano") {
        Control& c = control(name);
        QString text = acuteForApostrophes(c.text());
        if (name == u"FLista")
            text = leftVisible(text, 30);
        if (text != c.text())
            c.setText(text);
        // Only a non-empty name of a list other than the one shown acts. A name found in the box's
        // items opens that list; any other starts a new one.
        if (name == u"FLista" && !text.isEmpty() && listKey() != m_shownList) {
            // A stored list's name typed in full opens it, as picking it would.
            if (c.itemIndex(text) < 0)
                newListTyped();
            else
                selectList();
        }
        // planChosen also runs on Enter and on a pick, so it can run more than once for one plan.
        if (name == u"FPlano")
            planChosen();
    } else if (name == u"FCliente") {
        // Clearing the client name clears its code. A name typed without a code is looked up as on
        // Enter.
        if (control(name).text().isEmpty())
            control(QStringLiteral("FCCliente")).setText(QString());
        else if (control(QStringLiteral("FCCliente")).text().isEmpty())
            clientEntered();
    } else if (name == u"FObra") {
        siteLeft();
    } else if (name == u"FCantidad") {
        quantityLeft();
    } else if (name == u"Medidas") {
        m_session.shapes().leaveDimensions(m_session);
    } else if (name == u"Lista") {
        barGridFocus(false);
    }
}

void Form3::onKey(const QString& name, const QString& key)
{
    // F1 opens the help file from any control, before any other key handling.
    if (key == u"F1") {
        dialogs().openExternal(context().helpFile);
        return;
    }
    // ElementosD only allows picking, so every key but Enter is refused with a message.
    if (name == u"ElementosD" && key != u"Enter") {
        dialogs().message(QStringLiteral("Este campo es solo para seleccionar los elementos ya digitados"), Icon::None,
                          Buttons::Ok);
        return;
    }
    // The dimension grid sees every key. Only Enter goes to dimensionEnter; the other keys go to
    // dimensionKey.
    if (name == u"Medidas" && key != u"Enter") {
        m_session.shapes().dimensionKey(m_session);
        return;
    }
    if (key != u"Enter")
        return;
    if (name == u"Medidas")
        m_session.shapes().dimensionEnter(m_session);
    else if (name == u"FCliente")
        clientEntered();
    else if (name == u"FPlano")
        planChosen();
}

void Form3::onClick(const QString& name)
{
    if (name == u"Nuevo") {
        if (context().host)
            if (auto* dialog = qobject_cast<LimpiarF*>(context().host->open(QStringLiteral("LimpiarF"), true))) {
                // The dialog's choices may run after this editor is gone. The guarded pointer
                // makes them do nothing then, and the new-element choice reports success so the
                // dialog can go on.
                const QPointer<Form3> editor(this);
                dialog->setChoices([editor] { if (editor) editor->resetForNewList(); },
                                   [editor] { return !editor || editor->resetForNewElement(); });
            }
    } else if (name == u"Grabar") {
        // The element name and number pass through collapseBlanks before the save, so the stored
        // key carries the cleaned text.
        Control& element = control(QStringLiteral("FElemento"));
        element.setText(collapseBlanks(element.text()));
        Control& number = control(QStringLiteral("FNumero"));
        number.setText(collapseBlanks(number.text()));
        m_session.save();
    } else if (name == u"Borrar") {
        deleteElementOrList();
    } else if (name == u"Command14") {
        m_session.sequence();
    } else if (name == u"Command12") {
        renamePlan();
    } else if (name == u"Command3" || name == u"Command5") {
        switchMode(name);
    } else if (name == u"Salir" || name == u"Siguiente" || name == u"Anterior" || name.startsWith(QStringLiteral("Figura("))) {
        pickerClicked(name);
    } else if (name == u"Impre") {
        if (editorActions().reports)
            editorActions().reports(context(), headerNames());
    } else if (name == u"Command7" || name == u"ImportarEle") {
        // Command7 passes true and ImportarEle false. The returned CopyRefresh tells the header
        // what to reload.
        if (editorActions().copy)
            refreshAfterCopy(editorActions().copy(context(), elementKey(), name == u"Command7"));
    } else if (name == u"Command18") {
        customHooks();
    } else if (name == u"FGancho") {
        m_session.standardHooksSwitched();
    } else if (name == u"Command9") {
        if (editorActions().exportList)
            editorActions().exportList(context(), listKey(), headerNames());
    } else if (name == u"FImportar") {
        if (editorActions().importFiles)
            editorActions().importFiles(*this, m_session);
    } else if (name == u"ExportarBvbs" || name == u"ExportarExcel") {
        // The reference picks one of the two stored actions, and an empty one is skipped.
        const auto& action = name == u"ExportarBvbs" ? editorActions().bvbsExport : editorActions().xlsxExport;
        if (action)
            action(context(), listKey());
    } else if (name == u"Command8") {
        openShapeEditor();
    } else if (name == u"Command16") {
        if (context().host)
            context().host->open(QStringLiteral("Espirales"));
    } else if (name == u"Terminar") {
        close();
    } else if (name == u"FMarca" || name.startsWith(QStringLiteral("VK60N")) || name.startsWith(QStringLiteral("A37N"))) {
        // Within a size group the W60 and A37 boxes exclude each other.
        if ((name.startsWith(QStringLiteral("VK60N")) || name.startsWith(QStringLiteral("A37N"))) && control(name).checked()) {
            // The size group is the last character, for example "3" from "VK60N3".
            const QString group = name.right(1);
            const QString other = name.startsWith(u'V') ? QStringLiteral("A37N") + group : QStringLiteral("VK60N") + group;
            control(other).setChecked(false);
        }
    }
}

// Each click toggles the grid. The first loads the user's hooks and shows it; the next stores them
// and hides it. On a database error the visibility stays as it was, so a failed store leaves the
// grid open.
void Form3::customHooks()
{
    Control& grid = control(QStringLiteral("MGanchoP"));
    try {
        if (!grid.visible()) {
            m_session.loadCustomHooks();
            grid.setVisible(true);
            return;
        }
        m_session.storeCustomHooks();
        grid.setVisible(false);
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
}

EditorHeaderNames Form3::headerNames() const
{
    const auto text = [this](const char* name) { return control(QString::fromLatin1(name)).text(); };
    // The last value tells whether the sector box is shown.
    return EditorHeaderNames{text("FCliente"), text("FCCliente"), text("FObra"), text("FCObra"), text("FFRente"),
                             text("FLista"), control(QStringLiteral("FFRente")).visible()};
}

void Form3::refreshAfterCopy(const CopyRefresh& refresh)
{
    // After a rename the boxes hold the new name: the next save goes to
    // the renamed list, never to a new list under the old name.
    if (!refresh.renamedList.isEmpty())
        control(QStringLiteral("FLista")).setText(refresh.renamedList);
    // The renamed list is written first, so selectList and the other reloads read the new name.
    switch (refresh.choice) {
    case CopyRefresh::Sector: sectorPicked(); break;
    case CopyRefresh::Site: sitePicked(); break;
    case CopyRefresh::List: selectList(); break;
    case CopyRefresh::None: break;
    }
}

void registerEditorForms(EditorActions actions)
{
    // The actions are stored before the window factories, so an editor built from the registry
    // already has them.
    Form3::setActions(std::move(actions));
    FormRegistry& registry = FormRegistry::instance();
    registry.add(QStringLiteral("Form3"), [](AppContext& c) { return std::make_unique<Form3>(c); });
    registry.add(QStringLiteral("LimpiarF"), [](AppContext& c) { return std::make_unique<LimpiarF>(c); });
}

} // namespace cv
