#include "barlist/Form3.h"

#include "barlist/ElementStore.h"
#include "exchange/CopyButtons.h"
#include "exchange/ExportForProduction.h"
#include "reports/FReportes.h"
#include "barlist/LimpiarF.h"
#include "barlist/ShapeParts.h"
#include "data/UserText.h"
#include "data/ValueText.h"
#include "barlist/ListQueries.h"
#include "forms/WindowHost.h"

namespace cv {

namespace {
// The main window's height when restored, and the editor's share of it (twips).
constexpr int MainWindowHeight = 11520;
constexpr int EditorMargin = 1250;

const char* const gradeBoxes[] = {"VK60N2", "VK60N3", "VK60N4", "A37N2", "A37N3", "A37N4"};
} // namespace

Form3::Form3(AppContext& context)
    : FormModel(QStringLiteral("Form3"), context), m_parts(std::make_unique<ShapeParts>()),
      m_windowHeight(MainWindowHeight - EditorMargin)
{
    setCaption(QStringLiteral("Cartavarra"));
    auto combo = [this](const char* name, bool sorted, int limit = 0) -> Control& {
        Control& c = add(QString::fromLatin1(name), ControlKind::Combo);
        c.setSorted(sorted);
        c.setMaxLength(limit);
        return c;
    };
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
    add(QStringLiteral("Command18"), ControlKind::Button, QStringLiteral("Gancho"));
    add(QStringLiteral("Impre"), ControlKind::Button, QStringLiteral("&Informes"));
    add(QStringLiteral("Command7"), ControlKind::Button, QStringLiteral("Copiar Cartavarra"));
    add(QStringLiteral("ImportarEle"), ControlKind::Button, QStringLiteral("Copiar Elementos a Cartavarra"));
    add(QStringLiteral("FigurasKorvel"), ControlKind::Grid);
    add(QStringLiteral("MGanchoP"), ControlKind::Grid).setVisible(false);
    // The diameters of the custom hook grid: the bar numbers and the common wire.
    const QStringList hookDiameters = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                       QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                       QStringLiteral("10"), QStringLiteral("5mm")};
    for (int line = 1; line <= hookDiameters.size(); ++line)
        m_hooks.setText(1, line, hookDiameters[line - 1]);
    m_hooks.setColumnLocked(1, true);
    m_hooks.setColumnHeader(1, QStringLiteral("Diámetro"));
    m_hooks.setColumnHeader(2, QStringLiteral("Gancho cm"));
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
    control(QStringLiteral("Command16")).setEnabled(FormRegistry::instance().has(QStringLiteral("Espirales")));
    addPickerControls();
    connectBarGrid();
    connectItemGrids();
    connect(&m_strip.sheet(), &Sheet::cellClicked, this,
            [this](int column, int row) { PictureStrip::click(*this, column, row); });
    connect(&m_dims.sheet(), &Sheet::editFinished, this, [this](int column, int line, bool changed) {
        if (changed && column == DimensionGrid::Value)
            m_parts->valueEdited(*this, line);
    });
    // The label under the dimension grid follows the cut length however it
    // changes: a typed value, a rule putting a value back, a derived dimension.
    connect(&m_dims.sheet(), &Sheet::cellChanged, this, [this](int column, int line, ChangeSource) {
        if (column == DimensionGrid::CutLength && line == 1)
            control(QStringLiteral("Total")).setText(DimensionGrid::cutLengthLabel(m_dims.cutLength()));
    });
}

Sheet* Form3::gridSheet(const QString& grid)
{
    if (grid == u"Lista")
        return &m_bars.sheet();
    if (grid == u"Medidas")
        return &m_dims.sheet();
    if (grid == u"AStock")
        return &m_stock.sheet();
    if (grid == u"MGanchoP")
        return &m_hooks;
    if (grid == u"Mallas")
        return &m_mesh.sheet();
    if (grid == u"FigurasKorvel")
        return &m_strip.sheet();
    return nullptr;
}

Form3::~Form3() = default;

void Form3::setParts(std::unique_ptr<EditorParts> parts)
{
    m_parts = parts ? std::move(parts) : std::make_unique<ShapeParts>();
}

int Form3::visibleRows() const
{
    // Bar grid height = window height - 3290; each row 245 twips after 450 of header.
    const int gridHeight = m_windowHeight - 3290;
    return std::max(1, (gridHeight - 450) / 245);
}

ListKey Form3::listKey() const
{
    return ListKey{control(QStringLiteral("FCCliente")).text(), control(QStringLiteral("FCObra")).text(),
                   control(QStringLiteral("FFRente")).text(), control(QStringLiteral("FLista")).text()};
}

ElementKey Form3::elementKey() const
{
    return ElementKey{listKey(), control(QStringLiteral("FElemento")).text(), control(QStringLiteral("FNumero")).text(),
                      control(QStringLiteral("FPlano")).text()};
}

QString Form3::rowKind() const
{
    const QString element = control(QStringLiteral("FElemento")).text();
    if (element.contains(QStringLiteral("Productos Stock")))
        return QStringLiteral("PS");
    if (element.contains(QStringLiteral("Malla Cortada")) || element.contains(QStringLiteral("Malla Estandar")))
        return QStringLiteral("MA");
    return QStringLiteral("FI");
}

void Form3::load()
{
    const Database& db = context().mainDb;
    try {
        fillClients();
        m_bars.setDiameters(db);
        fillItemLists(db, m_stock, m_mesh);
        firstPickerPage();
        m_strip.fill(db, context().file(QStringLiteral("/Catalogo/")));
        control(QStringLiteral("FElemento")).setItems(ListQueries::elementNames(db));
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
    m_bars.reset(visibleRows());
    applyQuantityFormulas();
}

bool Form3::queryClose()
{
    const ElementKey key = elementKey();
    if (key.list.client.isEmpty() || key.list.site.isEmpty() || key.element.isEmpty() || key.number.isEmpty()
        || key.plan.isEmpty())
        return true;
    const Answer answer = dialogs().message(QStringLiteral("Desea Guardar los Cambios efectuados en ") + key.element
                                                + QStringLiteral("  ") + key.number,
                                            Icon::Question, Buttons::YesNoCancel);
    if (answer == Answer::Cancel || answer == Answer::None)
        return false;
    // A save that did not go through (refused, or a failed write) keeps the
    // editor open with what was typed.
    if (answer == Answer::Yes)
        return GrabaLista(*this);
    return true;
}

void Form3::setHelp(const QString& text)
{
    control(QStringLiteral("Ayudacon")).setText(text);
}

QString Form3::acuteForApostrophes(const QString& text)
{
    QString out = oneLineText(text).trimmed();
    out.replace(u'\'', QChar(0x00B4));
    return out;
}

QString Form3::collapseBlanks(const QString& text)
{
    QString out = text;
    while (out.contains(QStringLiteral("  ")))
        out.replace(QStringLiteral("  "), QStringLiteral(" "));
    return out;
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
        if (name == u"FPlano")
            planChosen();
    } else if (name == u"FCliente") {
        if (control(name).text().isEmpty())
            control(QStringLiteral("FCCliente")).setText(QString());
        else if (control(QStringLiteral("FCCliente")).text().isEmpty())
            clientEntered();
    } else if (name == u"FObra") {
        siteLeft();
    } else if (name == u"FCantidad") {
        quantityLeft();
    } else if (name == u"Medidas") {
        m_parts->leaveDimensions(*this);
    } else if (name == u"Lista") {
        barGridFocus(false);
    }
}

void Form3::onKey(const QString& name, const QString& key)
{
    if (key == u"F1") {
        dialogs().openExternal(context().helpFile);
        return;
    }
    if (name == u"ElementosD" && key != u"Enter") {
        dialogs().message(QStringLiteral("Este campo es solo para seleccionar los elementos ya digitados"), Icon::None,
                          Buttons::Ok);
        return;
    }
    if (name == u"Medidas" && key != u"Enter") {
        m_parts->dimensionKey(*this);
        return;
    }
    if (key != u"Enter")
        return;
    if (name == u"Medidas")
        m_parts->dimensionEnter(*this);
    else if (name == u"FCliente")
        clientEntered();
    else if (name == u"FPlano")
        planChosen();
}

void Form3::onClick(const QString& name)
{
    if (name == u"Nuevo") {
        if (context().host)
            if (auto* dialog = qobject_cast<LimpiarF*>(context().host->open(QStringLiteral("LimpiarF"), true)))
                dialog->setEditor(this);
    } else if (name == u"Grabar") {
        Control& element = control(QStringLiteral("FElemento"));
        element.setText(collapseBlanks(element.text()));
        Control& number = control(QStringLiteral("FNumero"));
        number.setText(collapseBlanks(number.text()));
        GrabaLista(*this);
    } else if (name == u"Borrar") {
        deleteElementOrList();
    } else if (name == u"Command14") {
        sequence();
    } else if (name == u"Command12") {
        renamePlan();
    } else if (name == u"Command3" || name == u"Command5") {
        switchMode(name);
    } else if (name == u"Salir" || name == u"Siguiente" || name == u"Anterior" || name.startsWith(QStringLiteral("Figura("))) {
        pickerClicked(name);
    } else if (name == u"Impre") {
        Hourglass hourglass(dialogs());
        if (auto* reports = context().host ? qobject_cast<FReportes*>(context().host->open(QStringLiteral("FReportes"), true)) : nullptr)
            reports->openFrom(ReportOrigin{control(QStringLiteral("FCliente")).text(), control(QStringLiteral("FCCliente")).text(),
                                           control(QStringLiteral("FObra")).text(), control(QStringLiteral("FCObra")).text(),
                                           control(QStringLiteral("FLista")).text()});
    } else if (name == u"Command7" || name == u"ImportarEle") {
        const CopyOutcome outcome = name == u"Command7" ? CopyButtons(context()).listButton(listKey())
                                                        : CopyButtons(context()).elementButton(elementKey());
        if (outcome.step == CopyStep::OpenTransfer && context().host)
            context().host->open(QStringLiteral("ImportarE"), true); // the element transfer window, when it exists
        // After a rename the boxes hold the new name: the next save goes to
        // the renamed list, never to a new list under the old name.
        if (outcome.step == CopyStep::ListRenamed)
            control(QStringLiteral("FLista")).setText(outcome.newName);
        switch (outcome.refresh()) {
        case EditorRefresh::Sector: sectorPicked(); break;
        case EditorRefresh::Site: sitePicked(); break;
        case EditorRefresh::List: selectList(); break;
        case EditorRefresh::None: break;
        }
    } else if (name == u"Command18") {
        customHooks();
    } else if (name == u"FGancho") {
        // Standard hooks on: the derived dimension again; off: the row as stored.
        if (auto* shapes = dynamic_cast<ShapeParts*>(m_parts.get())) {
            if (control(name).checked())
                shapes->FormulasMedidas(*this, m_currentRow);
            else
                shapes->showRow(*this, m_currentRow);
        }
    } else if (name == u"Command9") {
        const ExportNames names{control(QStringLiteral("FCliente")).text(), control(QStringLiteral("FObra")).text(),
                                control(QStringLiteral("FLista")).text(), control(QStringLiteral("FFRente")).text(),
                                control(QStringLiteral("FFRente")).visible()};
        ExportForProduction(context()).run(listKey(), names);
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
            const QString group = name.right(1);
            const QString other = name.startsWith(u'V') ? QStringLiteral("A37N") + group : QStringLiteral("VK60N") + group;
            control(other).setChecked(false);
        }
    }
}

void Form3::customHooks()
{
    Control& grid = control(QStringLiteral("MGanchoP"));
    const Database& db = context().mainDb;
    try {
        if (!grid.visible()) {
            m_hooks.clearData(Block{2, 1, 2, m_hooks.rowCount()});
            QSqlQuery stored = db.exec(QStringLiteral("Select Diametro, Medida From GanchoP"));
            while (stored.next())
                for (int line = 1; line <= m_hooks.rowCount(); ++line)
                    if (m_hooks.text(1, line) == stored.value(0).toString())
                        m_hooks.setText(2, line, numberText(stored.value(1).toDouble()));
            grid.setVisible(true);
            return;
        }
        Transaction transaction(db);
        db.exec(QStringLiteral("Delete From GanchoP"));
        for (int line = 1; line <= m_hooks.rowCount(); ++line)
            if (m_hooks.hasText(2, line))
                db.exec(QStringLiteral("Insert Into GanchoP (Diametro, Medida) Values (?, ?)"),
                        {m_hooks.text(1, line), leadingNumber(m_hooks.text(2, line))});
        transaction.commit();
        grid.setVisible(false);
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
}

void registerEditorForms()
{
    FormRegistry& registry = FormRegistry::instance();
    registry.add(QStringLiteral("Form3"), [](AppContext& c) { return std::make_unique<Form3>(c); });
    registry.add(QStringLiteral("LimpiarF"), [](AppContext& c) { return std::make_unique<LimpiarF>(c); });
}

} // namespace cv
