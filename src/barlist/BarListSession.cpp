// The session's state and the operations that are not the bar flow itself:
// header values, settings, weights, shapes picked by picture, saving,
// loading and the user's own hooks.
#include "barlist/BarListSession.h"

#include "barlist/ElementStore.h"
#include "data/CatalogueCache.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/ValueText.h"
#include "forms/AppContext.h"
#include "forms/Dialogs.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>
#include <cmath>

namespace cv {

// Rounds half away from zero before writing: 1234.5 kg gives 1235, shown as "1,235" with thousands
// and "1235" without. The locale is fixed to US English, so the separator never follows the
// machine's locale.
QString wholeKilograms(double kg, bool thousands)
{
    const qint64 whole = std::llround(kg);
    return thousands ? QLocale(QLocale::English, QLocale::UnitedStates).toString(whole) : QString::number(whole);
}

// A new element starts at number, quantity and plan "1", with mark language, standard hooks and
// the three W60 groups on. Every other option is false because m_options is value-initialised, and
// every other header value is a null string.
BarListSession::BarListSession(AppContext& context, QObject* parent) : QObject(parent), m_context(context)
{
    m_header[index(HeaderField::Number)] = QStringLiteral("1");
    m_header[index(HeaderField::Quantity)] = QStringLiteral("1");
    m_header[index(HeaderField::Plan)] = QStringLiteral("1");
    for (EditorOption on : {EditorOption::MarkLanguage, EditorOption::StandardHooks, EditorOption::W60Group2,
                            EditorOption::W60Group3, EditorOption::W60Group4})
        m_options[index(on)] = true;
    // The diameters of the custom hook grid: the bar numbers and the common wire.
    const QStringList hookDiameters = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                       QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                       QStringLiteral("10"), QStringLiteral("5mm")};
    for (int line = 1; line <= hookDiameters.size(); ++line)
        m_hooks.setText(1, line, hookDiameters[line - 1]);
    m_hooks.setColumnLocked(1, true);
    m_hooks.setColumnHeader(1, QStringLiteral("Diámetro"));
    m_hooks.setColumnHeader(2, QStringLiteral("Gancho cm"));
    connectGrids();
}

BarListSession::~BarListSession() = default;

Dialogs& BarListSession::dialogs()
{
    return *m_context.dialogs;
}

// The sheets report (column, row) and the handlers are passed (row, column). Edits that change
// nothing are dropped here, so the flow runs only on real changes.
void BarListSession::connectGrids()
{
    Sheet& sheet = m_bars.sheet();
    connect(&sheet, &Sheet::editFinished, this, [this](int column, int row, bool changed) {
        if (changed) {
            // Held for the whole of barCellEdited, so the weight and the cut-length label are
            // refreshed once when it returns, however often the flow touches them.
            const EditHandling handling(*this);
            barCellEdited(row, column);
        }
    });
    connect(&sheet, &Sheet::cellClicked, this, [this](int column, int row) { clickBarCell(row, column); });
    // Ctrl+C frees the working columns for copying whole rows.
    connect(&sheet, &Sheet::copied, this, [this](const Block&) { m_bars.lockWorkingColumns(false); });
    connect(&sheet, &Sheet::pasted, this, [this](const PasteReport& report) { barRowsPasted(report); });
    connect(&m_stock.sheet(), &Sheet::editFinished, this, [this](int column, int row, bool changed) {
        if (changed)
            itemCellEdited(m_stock.sheet(), row, column, true);
    });
    connect(&m_mesh.sheet(), &Sheet::editFinished, this, [this](int column, int row, bool changed) {
        if (changed)
            itemCellEdited(m_mesh.sheet(), row, column, false);
    });
    connect(&m_strip.sheet(), &Sheet::cellClicked, this,
            [this](int column, int row) { PictureStrip::click(*this, column, row); });
    connect(&m_dims.sheet(), &Sheet::editFinished, this, [this](int column, int line, bool changed) {
        if (changed && column == DimensionGrid::Value) {
            const EditHandling handling(*this);
            // Declared after the handling, the entry scope is destroyed first. The limit questions
            // of this entry therefore end before the deferred weight and label are refreshed.
            const auto scope = entry();
            m_shapes.valueEdited(*this, line);
        }
    });
    // The label under the dimension grid follows the cut length however it
    // changes: a typed value, a rule putting a value back, a derived dimension.
    m_dims.sheet().watchColumn(DimensionGrid::CutLength, [this](int line) {
        if (line != 1)
            return;
        // An edit's handling changes it several times: shown once, at its end.
        if (m_editsHandled > 0)
            m_cutLabelStale = true;
        else
            showCutLengthLabel();
    });
}

void BarListSession::showCutLengthLabel()
{
    m_display->showCutLength(DimensionGrid::cutLengthLabel(m_dims.cutLength()));
}

// Dropping the flag keeps an EditHandling still under way from bringing the old length back at its
// end.
void BarListSession::clearCutLengthLabel()
{
    m_cutLabelStale = false;
    m_display->showCutLength(QString());
}

// The cache is cleared and the picture lookups forgotten before anything reads the database.
// Diameters, stock, meshes, strip and pictures then all reflect the catalogue as it is now.
void BarListSession::prepareCatalogue()
{
    const Database& db = m_context.mainDb;
    // A new editing session reads the catalogue as it is now.
    db.cache().clear();
    forgetPictures();
    m_bars.setDiameters(db);
    fillItemLists(db, m_stock, m_mesh);
    m_strip.fill(db, m_context.file(QStringLiteral("/Catalogo/")));
}

void BarListSession::setHeader(HeaderField field, const QString& text)
{
    QString& value = m_header[index(field)];
    // A header value never set is a null string. Its first write therefore always reaches the
    // display, even when the text is empty; later equal writes are skipped.
    if (value == text && !value.isNull())
        return;
    value = text;
    m_display->headerChanged(field, text);
}

void BarListSession::setOption(EditorOption option, bool on)
{
    // Unlike setHeader, the display is told even when the option already had this value.
    m_options[index(option)] = on;
    m_display->optionChanged(option, on);
}

ListKey BarListSession::listKey() const
{
    return ListKey{header(HeaderField::ClientCode), header(HeaderField::SiteCode), header(HeaderField::Sector),
                   header(HeaderField::List)};
}

ElementKey BarListSession::elementKey() const
{
    return ElementKey{listKey(), header(HeaderField::Element), header(HeaderField::Number), header(HeaderField::Plan)};
}

QString BarListSession::rowKind() const
{
    const QString element = header(HeaderField::Element);
    // The checks run in order, so a name containing "Productos Stock" is "PS" even if it also
    // names a mesh. Any other name, empty included, is "FI".
    if (element.contains(QStringLiteral("Productos Stock")))
        return QStringLiteral("PS");
    if (element.contains(QStringLiteral("Malla Cortada")) || element.contains(QStringLiteral("Malla Estandar")))
        return QStringLiteral("MA");
    return QStringLiteral("FI");
}

QString BarListSession::gradeFor(const QString& diameter) const
{
    // Any diameter containing "mm" gets "A485", whatever the options say.
    if (diameter.contains(QStringLiteral("mm")))
        return QStringLiteral("A485");
    const double d = leadingNumber(diameter);
    // Diameter 2 picks the first group, 3 the second and any other number the third. For example,
    // "8" with the constructor's options gives "W60".
    const int group = d == 2 ? 0 : d == 3 ? 1 : 2;
    static const EditorOption a37[] = {EditorOption::A37Group2, EditorOption::A37Group3, EditorOption::A37Group4};
    static const EditorOption w60[] = {EditorOption::W60Group2, EditorOption::W60Group3, EditorOption::W60Group4};
    // A37 wins when both options of a group are on; with neither on, the grade is empty.
    if (option(a37[group]))
        return QStringLiteral("A37");
    if (option(w60[group]))
        return QStringLiteral("W60");
    return QString();
}

void BarListSession::showLogo()
{
    // The logo is looked up on disk once: a missing file is cached as an empty path until
    // forgetPictures resets the optional.
    if (!m_logo) {
        const QString logo = m_context.file(QStringLiteral("/Logo.jpg"));
        m_logo = QFileInfo::exists(logo) ? logo : QString();
    }
    // Row 0 tells shapeRow and the display that the logo, not a bar's shape, is on show.
    m_shapeRow = 0;
    m_display->showPicture(*m_logo);
    m_display->rowShapeShown(0);
}

QString BarListSession::shapePicture(const QString& name)
{
    if (name.isEmpty())
        return {};
    // Missing pictures are cached as empty too, so a shape without one is looked up on disk only
    // once. An empty name returns before the cache and is never stored.
    auto found = m_shapePictures.constFind(name);
    if (found == m_shapePictures.constEnd()) {
        const QString file = m_context.file(QStringLiteral("/Catalogo/")) + name;
        found = m_shapePictures.insert(name, QFileInfo::exists(file) ? file : QString());
    }
    return *found;
}

void BarListSession::forgetPictures()
{
    m_shapePictures.clear();
    m_logo.reset();
}

void BarListSession::showRowShape(int row, const QString& file)
{
    m_shapeRow = row;
    // An empty file keeps the picture already shown, but the display still learns the row.
    if (!file.isEmpty())
        m_display->showPicture(file);
    m_display->rowShapeShown(row);
}

void BarListSession::focusFirstMissingDimension()
{
    // Zero means every visible line has a value: the cursor stays put, but the dimension grid
    // still takes the focus.
    if (const int line = m_dims.firstLineWithoutValue())
        m_dims.sheet().setActiveCell(DimensionGrid::Value, line);
    m_display->focusGrid(EditorGrid::Dimensions);
}

bool BarListSession::typeCell(EditorGrid grid, int row, int column, const QString& text)
{
    switch (grid) {
    case EditorGrid::Bars:
        // Only the bar grid is bounds-checked here; for the other grids that is left to the
        // sheet's userEdit.
        if (row < 1 || row > m_bars.rowCount() || column < 1 || column > BarGrid::ColumnCount)
            return false;
        // The sheet refuses locked cells; its editFinished signal runs the rest.
        return m_bars.sheet().userEdit(column, row, text);
    case EditorGrid::Hooks:
        return m_hooks.userEdit(column, row, text);
    case EditorGrid::Dimensions:
    case EditorGrid::Stock:
    case EditorGrid::Mesh: {
        Sheet& sheet = grid == EditorGrid::Dimensions ? m_dims.sheet() : grid == EditorGrid::Stock ? m_stock.sheet() : m_mesh.sheet();
        sheet.setActiveCell(column, row);
        return sheet.userEdit(column, row, text);
    }
    }
    return false;
}

void BarListSession::applyQuantityFormulas()
{
    m_bars.applyQuantity(header(HeaderField::Quantity));
    refreshElementWeight();
}

std::optional<double> BarListSession::elementWeightKg() const
{
    // In bar mode the computed cell at Work row 2 is read first. Empty gives nothing and a number
    // is returned as is; any other kind of value falls through to the bar grid's weight text.
    if (m_mode == GridMode::Bars) {
        // The sum as computed: asked after every typed cell, not worth writing
        // out as a text to read back.
        const CellValue weight = m_bars.sheet().value(BarGrid::Work, 2);
        if (weight.isEmpty())
            return std::nullopt;
        if (weight.kind() == CellValue::Kind::Number)
            return weight.asNumber();
    }
    // Stock and mesh grids, and bar sums that were not numbers, give the weight as text; its
    // leading number is the result.
    const QString weight = m_mode == GridMode::Stock ? m_stock.elementWeight()
        : m_mode == GridMode::Mesh                   ? m_mesh.elementWeight()
                                                     : m_bars.elementWeight();
    if (weight.isEmpty())
        return std::nullopt;
    return leadingNumber(weight);
}

// Each handling counts itself and keeps both sheets recalculating on read for its lifetime, so
// results read mid-flow reflect cells just written.
BarListSession::EditHandling::EditHandling(BarListSession& session)
    : m_session(session), m_bars(session.m_bars.sheet()), m_dims(session.m_dims.sheet())
{
    ++m_session.m_editsHandled;
}

BarListSession::EditHandling::~EditHandling()
{
    // Nested handlings only count down. The outermost one refreshes what was left stale, the
    // weight before the cut-length label.
    if (--m_session.m_editsHandled > 0)
        return;
    if (m_session.m_weightStale) {
        m_session.m_weightStale = false;
        m_session.refreshElementWeight();
    }
    if (m_session.m_cutLabelStale) {
        m_session.m_cutLabelStale = false;
        m_session.showCutLengthLabel();
    }
}

void BarListSession::refreshElementWeight()
{
    // Inside an edit the refresh is only marked; EditHandling's end calls this again once the
    // count is zero.
    if (m_editsHandled > 0) {
        m_weightStale = true;
        return;
    }
    const auto weight = elementWeightKg();
    // With no sum, the header keeps its last weight.
    if (!weight)
        return;
    // Written without separators, so a sum of 1234.6 kg shows as "1235".
    setHeader(HeaderField::ElementWeight, wholeKilograms(*weight, false));
    m_display->elementWeightShown();
}

void BarListSession::applyPickedShape(int row, const QString& code)
{
    // The code goes into the row first and the picker is hidden, so setShape, the provisional mark
    // and FormulasMedidas all read the new code, in that order.
    m_bars.setText(BarGrid::ShapeCode, row, code);
    showPicker(false);
    m_shapes.setShape(*this, row, false);
    m_shapes.provisionalMark(*this, row);
    m_shapes.FormulasMedidas(*this, row);
    // The bar grid takes the focus back only when no dimension lacks a value and the code is not
    // "999". Otherwise the focus stays where the calls above left it.
    if (!m_dims.firstLineWithoutValue() && code != u"999")
        m_display->focusGrid(EditorGrid::Bars);
}

void BarListSession::standardHooksSwitched()
{
    // Standard hooks on: the derived dimension again; off: the row as stored.
    if (option(EditorOption::StandardHooks))
        m_shapes.FormulasMedidas(*this, m_currentRow);
    else
        m_shapes.showRow(*this, m_currentRow);
}

bool BarListSession::save()
{
    return GrabaLista(*this);
}

void BarListSession::load(const QString& kind)
{
    // Pictures are forgotten first, so the loaded rows look up their shapes' files afresh.
    forgetPictures();
    TraerLista(*this, kind);
}

void BarListSession::loadCustomHooks()
{
    // Only column 2 is emptied, over every line, so a diameter with no stored length shows blank.
    m_hooks.clearData(Block{2, 1, 2, m_hooks.rowCount()});
    QSqlQuery stored = m_context.mainDb.exec(QStringLiteral("Select Diametro, Medida From GanchoP"));
    // Each stored row is matched by its diameter text against column 1. A stored diameter with no
    // line is ignored; one stored twice takes the later row's length.
    while (stored.next())
        for (int line = 1; line <= m_hooks.rowCount(); ++line)
            if (m_hooks.text(1, line) == stored.value(0).toString())
                m_hooks.setText(2, line, numberText(stored.value(1).toDouble()));
}

bool BarListSession::storeCustomHooks()
{
    const Database& db = m_context.mainDb;
    // The table is emptied and refilled inside one transaction, keeping only lines with a typed
    // length; nothing is committed until every insert has run.
    Transaction transaction(db);
    db.exec(QStringLiteral("Delete From GanchoP"));
    for (int line = 1; line <= m_hooks.rowCount(); ++line)
        if (m_hooks.hasText(2, line))
            db.exec(QStringLiteral("Insert Into GanchoP (Diametro, Medida) Values (?, ?)"),
                    {m_hooks.text(1, line), leadingNumber(m_hooks.text(2, line))});
    transaction.commit();
    db.cache().clear(); // the shapes' hook lengths come from these
    return true;
}

} // namespace cv
