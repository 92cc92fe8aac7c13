/*
 * Runs the report dialog, where choices cascade: a client fills the sites, a site fills the
 * sectors, and a sector fills the list names. Each step clears whatever depended on the earlier
 * choice. The combos show names, while the hidden FCEmpresa and FCObra controls hold the codes
 * that every query uses; those must be set before the next fill runs. selection() collects the
 * codes, sector, list and ticked element rows, and print() renders the chosen report from them and
 * shows it. openFrom fills the same chain from the editor's choice.
 */
#include "reports/FReportes.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "grid/Sheet.h"
#include "reports/ReportRunner.h"
#include "reports/ReportViewer.h"

#include <QSqlQuery>

namespace cv {

const QString FReportes::Name = QStringLiteral("FReportes");

namespace {
const QString AllText = QStringLiteral("Todos");
} // namespace

// The sector label and combo stay hidden until a site is chosen. The Verificacion option starts
// checked, so chosenReport() has an answer from the moment the dialog opens.
FReportes::FReportes(AppContext& context)
    : ElementChoiceForm(Name, context, QStringLiteral("Elegir"), QStringLiteral("1 = elegido (un clic lo pone o lo quita)"),
                        QString())
{
    setCaption(QStringLiteral("Informes"));
    setModal(true);
    add(QStringLiteral("FEmpresa"), ControlKind::Combo);
    add(QStringLiteral("FCEmpresa"), ControlKind::Text).setVisible(false);
    add(QStringLiteral("FObra"), ControlKind::Combo);
    add(QStringLiteral("FCObra"), ControlKind::Text).setVisible(false);
    add(QStringLiteral("LSector"), ControlKind::Label, QStringLiteral("Sector")).setVisible(false);
    add(QStringLiteral("FFRente"), ControlKind::Combo).setVisible(false);
    add(QStringLiteral("LLista"), ControlKind::Label, QStringLiteral("Cartilla "));
    add(QStringLiteral("FLista"), ControlKind::Combo);
    add(QStringLiteral("Elementos"), ControlKind::Grid);
    for (ReportKind kind : allReportKinds())
        add(reportInfo(kind).option, ControlKind::Option, reportInfo(kind).caption);
    control(reportInfo(ReportKind::Verificacion).option).setChecked(true);
    add(QStringLiteral("BImprimir"), ControlKind::Button, QStringLiteral("&Imprimir"));
    add(QStringLiteral("Terminar"), ControlKind::Button, QStringLiteral("&Cerrar"));
    clearElements();
}

FReportes::~FReportes() = default;

void FReportes::load()
{
    const Database& db = context().mainDb;
    try {
        // A failed query is shown to the user and the client list stays empty; the dialog still
        // opens.
        control(QStringLiteral("FEmpresa")).setItems(db.firstColumn(QStringLiteral("Select Nombre From Empresas Order By Nombre")));
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
}

void FReportes::openFrom(const ReportOrigin& origin)
{
    // The hourglass lasts until the end of this method, covering every query below.
    Hourglass hourglass(dialogs());
    const Database& db = context().mainDb;
    try {
        control(QStringLiteral("FEmpresa")).setText(origin.clientName);
        // The client code must be in place before fillSites, which queries the sites by FCEmpresa.
        control(QStringLiteral("FCEmpresa")).setText(origin.clientCode);
        fillSites();
        QSqlQuery site = db.exec(QStringLiteral("Select Codigo, Frentes From Obras Where Empresa=? And Nombre=?"),
                                 {origin.clientCode, origin.siteName});
        if (site.next()) {
            control(QStringLiteral("FCObra")).setText(site.value(0).toString());
            control(QStringLiteral("FFRente")).setVisible(true);
            // The sector label is shown only when the site's Frentes value equals 1.
            control(QStringLiteral("LSector")).setVisible(site.value(1).toDouble() == 1);
        }
        // The editor's site code replaces the looked-up one before fillSectors, so the sectors and
        // lists come from the code the editor used.
        control(QStringLiteral("FCObra")).setText(origin.siteCode);
        fillSectors();
        // Shows the reminder only when client, site and list are all known and the list has no row
        // with mark '01'.
        if (!origin.clientCode.isEmpty() && !origin.siteCode.isEmpty() && !origin.list.isEmpty() &&
            !db.exists(QStringLiteral("Select Marca From ListaD Where Cliente=? And Obra=? And Lista=? And Marca='01'"),
                       {origin.clientCode, origin.siteCode, origin.list}))
            dialogs().message(QStringLiteral("No Olvide que antes de descargar el archivo .pdf, debe haber Generado el archivo Plano"),
                              Icon::Information, Buttons::Ok);
        Control& lists = control(QStringLiteral("FLista"));
        if (!lists.items().contains(AllText))
            lists.addItem(AllText);
        // The site name and code are written last, so they show the editor's values after the
        // fills above.
        control(QStringLiteral("FObra")).setText(origin.siteName);
        control(QStringLiteral("FCObra")).setText(origin.siteCode);
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
}

void FReportes::fillSites()
{
    control(QStringLiteral("FObra"))
        .setItems(context().mainDb.firstColumn(QStringLiteral("Select Nombre From Obras Where Empresa=?"),
                                               {control(QStringLiteral("FCEmpresa")).text()}));
}

// The sectors of the site that have a list header: "Unico" when none,
// otherwise the first is chosen, which fills the list names.
void FReportes::fillSectors()
{
    Control& sectors = control(QStringLiteral("FFRente"));
    sectors.setItems(context().mainDb.firstColumn(
        QStringLiteral("Select Frente From Lista Where Cliente=? And Obra=? Group By Cliente, Obra, Frente"),
        {control(QStringLiteral("FCEmpresa")).text(), control(QStringLiteral("FCObra")).text()}));
    // With no list headers for the site the sector becomes "Unico" and the list combo is left
    // unchanged.
    if (sectors.items().isEmpty()) {
        sectors.setText(QStringLiteral("Unico"));
        return;
    }
    // Choosing the first sector before fillLists makes the list query use that sector's text.
    sectors.setListIndex(0);
    sectors.setText(sectors.items().first());
    fillLists();
}

// The lists of the sector that have rows, and "Todos" for all of them.
void FReportes::fillLists()
{
    Control& lists = control(QStringLiteral("FLista"));
    QStringList names = context().mainDb.firstColumn(
        QStringLiteral("Select Lista From ListaD Where Cliente=? And Obra=? And Frente=? Group By Cliente, Obra, Frente, Lista"),
        {control(QStringLiteral("FCEmpresa")).text(), control(QStringLiteral("FCObra")).text(),
         control(QStringLiteral("FFRente")).text()});
    names << AllText;
    lists.setItems(names);
}

void FReportes::clearElements()
{
    // selection() reads row 1's mark as the "all elements" switch, so this row must stay first.
    elements().setRowCount(1);
    elements().clearData(elements().wholeSheet());
    elements().setText(ElementColumn, 1, AllText);
    emit controlChanged(QStringLiteral("Elementos"));
}

void FReportes::fillElements()
{
    Hourglass hourglass(dialogs());
    // Clearing first keeps rows from a previously chosen list out of the grid.
    clearElements();
    addElementsOfChosenList();
}

void FReportes::chooseClient()
{
    // The client's code is looked up by the chosen name; the site, list and elements of the
    // previous client are then reset.
    const QString code = context().mainDb.scalar(QStringLiteral("Select Codigo From Empresas Where Nombre=?"),
                                                 {control(QStringLiteral("FEmpresa")).text()}).toString();
    control(QStringLiteral("FCEmpresa")).setText(code);
    control(QStringLiteral("FCObra")).setText({});
    control(QStringLiteral("FObra")).setText({});
    fillSites();
    control(QStringLiteral("FLista")).clearItems();
    control(QStringLiteral("FLista")).setText({});
    clearElements();
}

void FReportes::chooseSite()
{
    QSqlQuery site = context().mainDb.exec(QStringLiteral("Select Codigo, Frentes From Obras Where Nombre=? And Empresa=?"),
                                           {control(QStringLiteral("FObra")).text(), control(QStringLiteral("FCEmpresa")).text()});
    const bool found = site.next();
    // When no site matches, the code is emptied, so later queries find nothing for it.
    control(QStringLiteral("FCObra")).setText(found ? site.value(0).toString() : QString());
    control(QStringLiteral("FFRente")).setVisible(true);
    control(QStringLiteral("LSector")).setVisible(true);
    control(QStringLiteral("FLista")).setText({});
    fillSectors();
    // fillLists runs again here because fillSectors skips it when it falls back to "Unico"; this
    // way the list names still load for that sector.
    fillLists();
    clearElements();
}

void FReportes::onClick(const QString& name)
{
    // Every click lands here. Clicking an option unchecks all the other options, so at most one
    // report is ever checked.
    if (name == u"BImprimir") {
        print();
    } else if (name == u"Terminar") {
        close();
    } else {
        // The report options are one at a time.
        for (ReportKind kind : allReportKinds())
            if (name == reportInfo(kind).option)
                for (ReportKind other : allReportKinds())
                    control(reportInfo(other).option).setChecked(other == kind);
    }
}

ReportSelection FReportes::selection() const
{
    ReportSelection s;
    s.client = control(QStringLiteral("FCEmpresa")).text();
    s.site = control(QStringLiteral("FCObra")).text();
    s.sector = control(QStringLiteral("FFRente")).text();
    s.list = control(QStringLiteral("FLista")).text();
    // If row 1 is blank or "0", every later row marked "1" is added as an element. Any other value
    // on row 1 adds no elements: for example, "1" on row 1 leaves the element list empty whatever
    // the other rows say.
    const QString all = elements().text(MarkColumn, 1).trimmed();
    if (all.isEmpty() || all == u"0")
        for (int row = 2; row <= elements().rowCount(); ++row)
            if (elements().text(MarkColumn, row).trimmed() == u"1")
                s.elements.push_back({elements().text(ElementColumn, row), elements().text(NumberColumn, row)});
    return s;
}

std::optional<ReportKind> FReportes::chosenReport() const
{
    // The first checked option wins. With none checked the result is nullopt, and print() then
    // returns without doing anything.
    for (ReportKind kind : allReportKinds())
        if (control(reportInfo(kind).option).checked())
            return kind;
    return std::nullopt;
}

void FReportes::print()
{
    const std::optional<ReportKind> kind = chosenReport();
    if (!kind)
        return;
    // The hourglass is optional so it can be removed before the preview opens, while still closing
    // itself on the error paths.
    std::optional<Hourglass> hourglass(std::in_place, dialogs());
    try {
        refreshShapeCodes(context().mainDb);
        ReportSelection s = selection();
        // A missing client or site becomes a ReportError, which the catch below shows as a
        // message.
        if (s.client.isEmpty() || s.site.isEmpty())
            throw ReportError{QStringLiteral("Elija el cliente y la obra del informe")};
        if (*kind == ReportKind::FigurasP) {
            // The problem report first checks that problem rows exist, then asks which kind to
            // show. A cancelled question becomes an empty answer, which is passed on to
            // problemFilterFromAnswer like a blank one.
            if (!hasProblemRows(context().mainDb, s)) {
                dialogs().message(QStringLiteral("No se Encuentran Figuras con Problemas"), Icon::None, Buttons::Ok);
                return;
            }
            const std::optional<QString> answer = dialogs().input(
                QStringLiteral("Para problemas de Codigo digite 1, de Fabricacion digite 2, de Transporte 3 o dejelo en blanco para todos"),
                reportInfo(*kind).caption, QString());
            s.problems = problemFilterFromAnswer(answer.value_or(QString()));
        }
        const RenderedReport report = renderReport(context().mainDb, context().appPath, *kind, s, context().clock().date());
        // Kept so lastFormula() can return the formula of the last report shown.
        m_lastFormula = report.formula;
        // The preview is the user's to look at: no hourglass over it.
        hourglass.reset();
        presentReport(report, context());
    } catch (const ReportError& error) {
        dialogs().message(error.description, Icon::None, Buttons::Ok);
    } catch (const DbError& error) {
        dialogs().message(error.description(), Icon::None, Buttons::Ok);
    }
}

} // namespace cv
