/*
 * Wraps a Sheet as the bar-list grid. It sets up column formulas, kinds, headers and tooltips, and
 * hides the working columns from Work to ColumnCount. It keeps the element weight as a sum formula
 * in the Work cell of row 2. Every row-editing method calls keepElementWeight, so that cell
 * survives inserts and deletes. An index from company mark to rows is rebuilt lazily by
 * rowsWithCompanyMark, updated one row at a time by companyMarkChanged while it is valid, and
 * invalidated by sheet signals. Row colours come from the fabrication and transport flag columns.
 */
#include "barlist/BarGrid.h"

#include "data/Database.h"
#include "data/ValueText.h"

namespace cv {

namespace {
const QColor White(255, 255, 255);
// rowColour uses these colours for the transport flags "3" and "33" and the fabrication flag "2".
const QColor TransportColour(128, 255, 255);
const QColor EnvelopeColour(192, 255, 255);
const QColor FabricationColour(255, 255, 128);
} // namespace

// The sheet starts with ColumnCount columns and one row.
BarGrid::BarGrid() : m_sheet(ColumnCount, 1)
{
    // The line weight follows unit weight and total; it stays empty until
    // both are there, which is how an unfinished row is recognised.
    m_sheet.setColumnFormula(LineWeight, QStringLiteral("J#*G#"), EmptyInputs::GiveEmpty);
    m_sheet.setColumnKind(Diameter, CellKind::Combo);
    m_sheet.setColumnKind(ShapeName, CellKind::Combo);
    m_sheet.setColumnToolTip(ShapeName, QStringLiteral("Si desea cambiar la figura de Click derecho"));
    m_sheet.setColumnToolTip(Mark, QStringLiteral("Recuerde que la forma de Digitar es Primero el Diametro luego la Longitud "
                                                  "total por ultimo la figura '4300L'"));
    TipStyle tips;
    tips.font = QFont(QStringLiteral("Arial"), 10);
    tips.foreground = Qt::white;
    tips.background = QColor(6, 143, 181);
    m_sheet.setTipStyle(tips);
    // The eleven captions go to columns 1 to 11.
    static const char* captions[] = {"Marca", "Marca Korvel", "Diámetro", "Longitud", "Figura", "Cantidad",
                                     "Total", "Calidad", "Código", "Peso U.", "Peso T."};
    for (int c = 0; c < 11; ++c)
        m_sheet.setColumnHeader(c + 1, QString::fromUtf8(captions[c]));
    for (int c = Work; c <= ColumnCount; ++c)
        m_sheet.setColumnHidden(c, true);

    // Company-mark edits keep the index up to date without a full rebuild while it is valid.
    m_sheet.watchColumn(CompanyMark, [this](int row) { companyMarkChanged(row); });
    // A row added below the last one moves nothing; any other change of rows
    // renumbers them, and the index is made again when next asked.
    QObject::connect(&m_sheet, &Sheet::rowsInserted, [this](int first, int count) {
        // With ten rows indexed, inserting two rows at row 11 grows m_markOfRow to twelve empty
        // marks and the index stays valid; inserting at row 5 invalidates it.
        if (m_marksIndexed && first == int(m_markOfRow.size()) + 1)
            m_markOfRow.resize(m_markOfRow.size() + count);
        else
            m_marksIndexed = false;
    });
    QObject::connect(&m_sheet, &Sheet::rowsRemoved, [this](int, int) { m_marksIndexed = false; });
    QObject::connect(&m_sheet, &Sheet::cellsChanged, [this](const Block& block) {
        // The block is normalised so the column test works whichever corner came first. Any change
        // touching the company-mark column invalidates the index.
        const Block b = block.normalized();
        if (b.column1 <= CompanyMark && CompanyMark <= b.column2)
            m_marksIndexed = false;
    });
    QObject::connect(&m_sheet, &Sheet::columnsChanged, [this] { m_marksIndexed = false; });
}

// Rows are 1-based. The row is taken out of its old mark's set, and a set left empty is dropped.
// The row is then filed under its current text.
void BarGrid::companyMarkChanged(int row)
{
    if (!m_marksIndexed)
        return;
    // A row beyond the indexed size grows the vector, so the reference below stays in range.
    if (row > int(m_markOfRow.size()))
        m_markOfRow.resize(row);
    // This is a reference, so the assignment below also updates the stored mark of the row.
    QString& old = m_markOfRow[row - 1];
    if (!old.isEmpty()) {
        auto it = m_rowsOfMark.find(old);
        if (it != m_rowsOfMark.end()) {
            it->erase(row);
            if (it->empty())
                m_rowsOfMark.erase(it);
        }
    }
    old = m_sheet.text(CompanyMark, row);
    if (!old.isEmpty())
        m_rowsOfMark[old].insert(row);
}

// A const member rebuilds the cached index: each non-empty mark maps to the set of rows holding
// it.
void BarGrid::indexCompanyMarks() const
{
    m_rowsOfMark.clear();
    m_markOfRow.assign(rowCount(), QString());
    for (int row = 1; row <= rowCount(); ++row) {
        m_markOfRow[row - 1] = m_sheet.text(CompanyMark, row);
        if (!m_markOfRow[row - 1].isEmpty())
            m_rowsOfMark[m_markOfRow[row - 1]].insert(row);
    }
    m_marksIndexed = true;
}

const std::set<int>& BarGrid::rowsWithCompanyMark(const QString& mark) const
{
    // An absent mark returns a shared empty set. A found set belongs to the index and can change
    // or vanish on the next edit or rebuild.
    static const std::set<int> none;
    if (!m_marksIndexed)
        indexCompanyMarks();
    const auto it = m_rowsOfMark.constFind(mark);
    return it == m_rowsOfMark.constEnd() ? none : *it;
}

void BarGrid::setDiameters(const Database& db)
{
    m_diameterNames.clear();
    m_diameterWeights.clear();
    // The combo lists names in descending Orden. Weights are keyed by Codigo, not by name, and
    // rows with a null PesoU get no weight.
    QSqlQuery q = db.exec(QStringLiteral("Select Nombre, Codigo, PesoU From Diametro order by Orden desc"));
    while (q.next()) {
        m_diameterNames << q.value(0).toString();
        if (!q.value(2).isNull())
            m_diameterWeights.insert(q.value(1).toString(), q.value(2).toDouble());
    }
    m_sheet.setComboItems(Diameter, m_diameterNames);
}

std::optional<double> BarGrid::diameterWeight(const QString& diameter) const
{
    const auto it = m_diameterWeights.constFind(diameter);
    // An unknown code, or one stored with no weight, gives no value.
    return it == m_diameterWeights.constEnd() ? std::nullopt : std::optional<double>(*it);
}

// Data and colours are cleared and at least one row is kept, with "1" as the first mark.
// applyElementWeightSum then grows the sheet to two rows, so reset(0) leaves two rows.
void BarGrid::reset(int rows)
{
    m_sheet.clearData(m_sheet.wholeSheet());
    m_sheet.setBackColor(m_sheet.wholeSheet(), QColor());
    m_sheet.setRowCount(std::max(1, rows));
    m_sheet.setText(Mark, 1, QStringLiteral("1"));
    applyElementWeightSum();
    applyQuantity(m_quantity);
    m_sheet.setActiveCell(Mark, 1);
    // Emptied, the grid is shown from its first mark, wherever it had been scrolled.
    m_sheet.revealActiveCell();
}

int BarGrid::rowCount() const { return m_sheet.rowCount(); }

void BarGrid::addRow()
{
    addRows(1);
}

void BarGrid::addRows(int count)
{
    m_sheet.insertRows(m_sheet.rowCount() + 1, count);
    keepElementWeight();
}

// This only shrinks the grid: a count below 1, or one not below the current count, changes
// nothing.
void BarGrid::keepRows(int rows)
{
    if (rows >= 1 && rows < m_sheet.rowCount()) {
        m_sheet.setRowCount(rows);
        keepElementWeight();
    }
}

void BarGrid::insertRow(int row)
{
    // The Work cell of row 1 is kept in place. Inserting at row 1 would push it to row 2 and push
    // the weight formula to row 3. Afterwards it is restored, and keepElementWeight clears row 3
    // and rewrites row 2.
    const QString quantity = text(Work, 1);
    m_sheet.insertRows(row, 1);
    if (row == 1)
        setText(Work, 1, quantity);
    keepElementWeight();
}

void BarGrid::deleteRows(int row, int count)
{
    m_sheet.deleteRows(row, count);
    keepElementWeight();
}

void BarGrid::setText(int column, int row, const QString& text) { m_sheet.setText(column, row, text); }

void BarGrid::setFormula(int column, int row, const QString& formula) { m_sheet.setFormula(column, row, formula); }

void BarGrid::clearCells(int row, int fromColumn, int toColumn)
{
    m_sheet.clearData(Block{fromColumn, row, toColumn, row});
    // Row 2's working cell holds the element weight: a cleared row 2 (a bar
    // merged into an earlier equal one) keeps it.
    if (row == 2 && fromColumn <= Work && Work <= toColumn)
        applyElementWeightSum();
}

// Returns false when the row holds nothing except in Work and Total. Otherwise it clears from
// CompanyMark to LineWeight and from Picture to the end, keeps the columns before CompanyMark, and
// recolours the row.
bool BarGrid::clearBar(int row)
{
    bool held = false;
    for (int column = CompanyMark; column <= ColumnCount && !held; ++column)
        held = column != Work && column != Total && hasText(column, row);
    if (!held)
        return false;
    // The total keeps its column formula: it shows nothing without pieces.
    clearCells(row, CompanyMark, LineWeight);
    clearCells(row, Picture, ColumnCount);
    colourRow(row);
    return true;
}

void BarGrid::clearFlags(int row)
{
    // Recolouring after the flags are cleared puts the row back to white.
    clearCells(row, CodeFlag, TransportFlag);
    colourRow(row);
}

void BarGrid::applyQuantity(const QString& quantity)
{
    m_quantity = quantity;
    // The quantity text becomes a factor of the Total formula: "3" gives "3*F#".
    m_sheet.setColumnFormula(Total, quantity + QStringLiteral("*F#"), EmptyInputs::GiveEmpty);
}

void BarGrid::setUnitWeight(int row, std::optional<double> kgPerMetre)
{
    if (kgPerMetre) {
        // The formula text is rebuilt only when the weight changes, so many rows with the same
        // diameter reuse one string. No weight clears the cell.
        if (*kgPerMetre != m_unitWeightKg || m_unitWeightFormula.isEmpty()) {
            m_unitWeightKg = *kgPerMetre;
            // The formula is "(D#/100)*" followed by numberText of the weight.
            m_unitWeightFormula = QStringLiteral("(D#/100)*") + numberText(*kgPerMetre);
        }
        m_sheet.setFormula(UnitWeight, row, m_unitWeightFormula, EmptyInputs::GiveEmpty);
    } else
        clearCells(row, UnitWeight, UnitWeight);
}

QString BarGrid::elementWeightFormula() const
{
    constexpr int Step = 1000;
    // The sum reaches the row count rounded up to a multiple of 1000, with 1000 at least: 1 row
    // gives K1:K1000, 1500 rows give K1:K2000, 2000 rows give K1:K2000.
    const int lastRow = std::max(Step, (m_sheet.rowCount() + Step - 1) / Step * Step);
    // Asked after every row added: written again only when the reach changes.
    if (lastRow != m_weightFormulaRows) {
        m_weightFormulaRows = lastRow;
        m_weightFormula = QStringLiteral("Sum(K1:K%1)").arg(lastRow);
    }
    return m_weightFormula;
}

void BarGrid::applyElementWeightSum()
{
    // Row 2 must exist to hold the sum.
    if (m_sheet.rowCount() < 2)
        m_sheet.setRowCount(2);
    m_sheet.setFormula(Work, 2, elementWeightFormula());
}

void BarGrid::keepElementWeight()
{
    // Rows inserted or deleted above row 2 move the weight cell with them,
    // and the sheet narrows or widens its range: put it back whole. Only the
    // weight is a formula in this column, so a formula in (12, 1) or (12, 3)
    // is the weight that moved.
    for (int row : {1, 3})
        if (m_sheet.hasFormula(Work, row))
            m_sheet.clearData(Block{Work, row, Work, row});
    // The formula is written only when the text differs from the expected one.
    if (m_sheet.formula(Work, 2) != elementWeightFormula())
        applyElementWeightSum();
}

QColor BarGrid::rowColour(int row) const
{
    // Transport "3" gives one colour and "33" another. A fabrication flag of "2" overrides both,
    // and any other value leaves the row white.
    QColor colour = White;
    const QString& transport = heldText(TransportFlag, row);
    if (transport == u"3")
        colour = TransportColour;
    else if (transport == u"33")
        colour = EnvelopeColour;
    if (heldText(FabricationFlag, row) == u"2")
        colour = FabricationColour;
    return colour;
}

void BarGrid::colourRow(int row)
{
    // Only the columns from 1 to LineWeight are coloured; the hidden working columns are not.
    m_sheet.setBackColor(Block{1, row, LineWeight, row}, rowColour(row));
}

bool BarGrid::rowHasBar(int row) const
{
    // A row holds a bar only when pieces, diameter, grade and shape code are all non-empty.
    return hasText(Pieces, row) && hasText(Diameter, row) && hasText(Grade, row)
        && hasText(ShapeCode, row);
}

bool BarGrid::holdsEntries() const
{
    for (int row = 1; row <= rowCount(); ++row) {
        for (int column : {Mark, CompanyMark, Diameter, Length, ShapeName, Pieces, ShapeCode}) {
            const QString value = text(column, row);
            // The "1" that reset puts in the first mark does not count, so a freshly reset grid
            // gives false.
            if (!value.isEmpty() && !(row == 1 && column == Mark && value == u"1"))
                return true;
        }
    }
    return false;
}

void BarGrid::lockWorkingColumns(bool locked)
{
    // The flag is remembered, and the five working columns are locked or unlocked together.
    m_locked = locked;
    for (int column : {CompanyMark, Length, Grade, ShapeCode, UnitWeight})
        m_sheet.setColumnLocked(column, locked);
}

} // namespace cv
