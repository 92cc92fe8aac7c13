#pragma once
// The inside of a Sheet: cell storage, formulas, the dependency index and
// recalculation. No signals here: every change of a shown value is recorded
// as a Change, and the Sheet emits them once an operation is complete, so a
// slot that edits the sheet never runs in the middle of a recalculation.
//
// Recalculation after an edit visits only the formula cells that read the
// edited cells, directly, through a Sum range or through a named value, and
// then the ones that read those, in dependency order (Kahn's algorithm over
// that set). Cells left over are on a cycle (or fed by one) and show #CIRC!.
// Sum ranges keep running totals updated by each changed cell, so a Sum over
// a 1000-row column costs O(1) per edit. Row inserts and deletes move the
// references of every formula and rebuild the index once.
#include "grid/CellKeyMap.h"
#include "grid/DependencyIndex.h"
#include "grid/Formula.h"
#include "grid/RangeSum.h"
#include "grid/SheetTypes.h"

#include <QColor>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QHash>
#include <QStringList>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cv {

class SheetEngine {
public:
    struct FormulaCell {
        QString text; // as written, rows moved after inserts and deletes
        FormulaPtr compiled;
        EmptyInputs emptyInputs = EmptyInputs::AsZero;
        bool fromColumn = false; // the column's formula, not one of its own
        bool shared = false;     // the column's own object, which its cells point to
        std::vector<RangeSum> sums;
    };

    // A cell's formula: one of its own, or its column's formula object, which
    // every cell following it shares (unless the formula keeps running sums,
    // which are each cell's own): a column formula over thousands of rows is
    // one object, not one a row. Only a formula of its own is deleted with it.
    class FormulaHandle {
    public:
        FormulaHandle() = default;
        FormulaHandle(std::unique_ptr<FormulaCell> own) : m_formula(own.release()) {}
        static FormulaHandle columnShared(FormulaCell* formula)
        {
            FormulaHandle handle;
            handle.m_formula = formula;
            return handle;
        }
        FormulaHandle(FormulaHandle&& other) noexcept : m_formula(std::exchange(other.m_formula, nullptr)) {}
        FormulaHandle& operator=(FormulaHandle&& other) noexcept
        {
            if (this != &other) {
                reset();
                m_formula = std::exchange(other.m_formula, nullptr);
            }
            return *this;
        }
        FormulaHandle(const FormulaHandle&) = delete;
        FormulaHandle& operator=(const FormulaHandle&) = delete;
        ~FormulaHandle() { reset(); }

        void reset()
        {
            if (m_formula && !m_formula->shared)
                delete m_formula;
            m_formula = nullptr;
        }
        FormulaCell* get() const { return m_formula; }
        FormulaCell* operator->() const { return m_formula; }
        FormulaCell& operator*() const { return *m_formula; }
        explicit operator bool() const { return m_formula != nullptr; }

    private:
        FormulaCell* m_formula = nullptr;
    };

    // How a cell looks, apart from its value. Few cells have any of it, so
    // it lives behind a pointer: a long list's rows stay small. Cells that
    // look alike share one (a row coloured white is one look for its cells,
    // and for the next rows coloured white); a change copies it first.
    struct CellLook : QSharedData {
        QString picture;
        QString tip;
        QColor back;
        QColor fore;
        bool bold = false;
        qint8 lock = -1; // -1: as the column says; 0 unlocked; 1 locked

        bool operator==(const CellLook& o) const
        {
            return picture == o.picture && tip == o.tip && back == o.back && fore == o.fore && bold == o.bold
                && lock == o.lock;
        }
    };
    using LookPtr = QExplicitlySharedDataPointer<CellLook>;

    struct Cell {
        CellValue value; // a text cell's text, a formula cell's result
        FormulaHandle formula;
        LookPtr look; // null: the plain look

        const CellLook& lookOrPlain() const { return look ? *look : plainLook(); }
        // This cell's look alone, to change.
        CellLook& lookForWrite()
        {
            if (!look)
                look = new CellLook;
            else
                look.detach();
            return *look;
        }
    };
    static const CellLook& plainLook()
    {
        static const CellLook plain;
        return plain;
    }

    // One part of the look, set over a block (inside the sheet) by setLook.
    enum class LookPart { Back, Fore, Bold, Lock };

    struct Row {
        std::vector<Cell> cells; // empty until a cell of the row is written
        bool hidden = false;
    };

    struct Column {
        QString header;
        QString tip;
        QStringList items;
        CellKind kind = CellKind::Text;
        bool hidden = false;
        bool locked = false;
        QString formula;
        EmptyInputs formulaEmpty = EmptyInputs::AsZero;
        FormulaPtr compiled;
        // What the cells following the formula point to (none for a formula
        // with running sums). Rows go before columns, so no cell outlives it.
        std::unique_ptr<FormulaCell> shared;
    };

    using Change = CellChange;

    SheetEngine(int columns, int rows);

    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return int(m_rows.size()); }
    bool inside(int column, int row) const
    {
        return column >= 1 && row >= 1 && column <= columnCount() && row <= rowCount();
    }

    // A cell's formula and look as written: recomputing changes neither, so
    // reading them waits for nothing.
    const Cell* cellAsWritten(int column, int row) const
    {
        if (!inside(column, row))
            return nullptr;
        const Row& r = m_rows[row - 1];
        return column <= int(r.cells.size()) ? &r.cells[column - 1] : nullptr;
    }
    // Inline: the editor reads a couple of hundred cells for each typed row.
    const Cell* cell(int column, int row) const
    {
        const Cell* c = cellAsWritten(column, row);
        if (needsSettling(c))
            const_cast<SheetEngine*>(this)->recalculateNow(); // writes into existing formula cells only
        return c;
    }
    Cell* cellForWrite(int column, int row); // null outside the sheet
    // Null when never written (or outside). Inline: a cleared block or a
    // coloured row asks it for every cell.
    Cell* existingCell(int column, int row) { return const_cast<Cell*>(cellAsWritten(column, row)); }
    Row& row(int row) { return m_rows[row - 1]; }
    const Row& row(int row) const { return m_rows[row - 1]; }
    Column& column(int column) { return m_columns[column - 1]; }
    const Column& column(int column) const { return m_columns[column - 1]; }
    const CellValue& valueAt(int column, int row) const
    {
        static const CellValue empty;
        const Cell* c = cell(column, row);
        return c ? c->value : empty;
    }

    void setText(int column, int row, const QString& text, ChangeSource source);
    void setFormula(int column, int row, const QString& text, EmptyInputs mode, ChangeSource source);
    // The cells of one row as setText writes each, for a bulk write: the row
    // grows once, a changed row is recorded by its first and last changed
    // columns (not each of its cells), and
    // only the cells some formula reads are queued for recalculation.
    void setRowTexts(int row, std::span<const CellText> texts, ChangeSource source);
    void setColumnFormula(int column, const QString& text, EmptyInputs mode);
    void clearData(const Block& block, ChangeSource source); // block inside the sheet
    // `colour` for Back and Fore, `flag` for Bold (0, 1) and Lock (-1, 0, 1).
    // True when some cell's look changed.
    bool setLook(const Block& block, LookPart part, const QColor& colour, int flag);

    void setColumnCount(int count);
    void setRowCount(int count);
    void insertRows(int at, int count); // 1 <= at <= rowCount() + 1
    void deleteRows(int at, int count); // rows inside the sheet

    void setNamedValue(const QString& word, const CellValue& value);
    void removeNamedValue(const QString& word);
    CellValue namedValue(const QString& word) const;
    void setResolver(NameResolver resolver);

    // Shown values changed since the last call, in the order they changed.
    std::vector<Change> takeChanges();
    bool hasChanges() const { return !m_changes.empty(); }
    // The one change waiting, when there is exactly one.
    bool takeSingleChange(Change& into)
    {
        if (m_changes.size() != 1)
            return false;
        into = m_changes.front();
        m_changes.clear();
        return true;
    }
    // The changes into `into` (emptied first), its room kept for the next ones.
    void swapChanges(std::vector<Change>& into)
    {
        into.clear();
        into.swap(m_changes);
    }

    // While deferred, edits only record what must be recomputed; the end of
    // the deferral recomputes it all at once (a formula read by many of the
    // edited cells is evaluated once, not once per cell). Row moves and
    // column changes settle what is pending first.
    void deferRecalculation() { ++m_deferred; }
    void resumeRecalculation()
    {
        // Within an edit's handling, what waits is recomputed when read.
        if (m_deferred > 0 && --m_deferred == 0)
            recalculate();
    }
    // While an edit's handling goes on, writes only record what must be
    // recomputed, and the first read of a formula's cell after them
    // recomputes it all: the handling of a typed cell writes dozens of cells
    // and reads a few results. Unlike a deferral, every value read is
    // current.
    void recalculateOnRead() { ++m_onRead; }
    void endRecalculateOnRead()
    {
        if (m_onRead > 0 && --m_onRead == 0 && m_deferred == 0)
            recalculateNow();
    }

private:
    struct EvalState {
        const FormulaCell* formula;
        int row;
        bool sawEmpty = false;
    };

    FormulaPtr compile(const QString& text);
    FormulaCell* formulaAt(CellKey key) const;
    void attachFormula(int column, int row, Cell& cell, FormulaHandle formula, ChangeSource source);
    void attachColumnFormula(int column, int row, Cell& cell, ChangeSource source);
    void detachFormula(int column, int row, Cell& cell);
    FormulaHandle columnFormulaCell(int column) const;
    // The column's formula, text and compiled form as the column has them now.
    void shareColumnFormula(Column& column);
    bool followsColumn(const Cell& cell, const Column& column) const;
    void collectReferences(const CompiledFormula& f, int row);
    void registerFormula(int column, int row, FormulaCell& formula);
    void unregisterFormula(int column, int row, FormulaCell& formula);
    void scan(RangeSum& sum) const;
    bool storeValue(int column, int row, Cell& cell, CellValue value, ChangeSource source);
    void setValue(int column, int row, Cell& cell, CellValue value, ChangeSource source);
    void appendRows(int count);
    void moveFormulas(int at, int count);
    enum class Reevaluate { All, Moved };
    void rebuildAll(Reevaluate which = Reevaluate::All);
    void recalculate()
    {
        if (m_deferred == 0 && m_onRead == 0)
            recalculateNow();
    }
    // Recomputing on read: a formula's cell about to be read while writes
    // wait to be recomputed.
    bool needsSettling(const Cell* cell) const
    {
        return m_onRead > 0 && m_deferred == 0 && cell && cell->formula && (!m_changedCells.empty() || !m_toEvaluate.empty());
    }
    void recalculateNow();

    CellValue evaluate(FormulaCell& formula, int row);
    CellValue eval(const CompiledFormula& f, int node, EvalState& state) const;
    CellValue sum(const CompiledFormula& f, const CompiledFormula::Node& node, EvalState& state) const;
    CellValue readCell(int column, int row) const;
    CellValue firstError(const RangeSum& sum) const;

    // The look setLook made last, for the next cells that look as the last one did.
    struct LookEdit {
        LookPtr from;
        LookPtr to;
        LookPart part = LookPart::Back;
        QColor colour;
        int flag = 0;
        bool valid = false;
    };
    LookPtr lookAfter(const LookPtr& from, LookPart part, const QColor& colour, int flag);
    LookEdit m_lastLookEdit;

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    DependencyIndex m_index;
    QHash<QString, CellValue> m_names; // lower-cased word -> value
    NameResolver m_resolver;
    QHash<QString, FormulaPtr> m_compiled; // formula text -> compiled, shared by equal texts
    std::vector<CellKey> m_changedCells;   // value changed; their readers need recomputing
    std::vector<std::pair<CellKey, ChangeSource>> m_toEvaluate; // formula cells with a new formula
    std::vector<Change> m_changes;
    int m_deferred = 0;
    int m_onRead = 0;
    // What collectReferences found, kept for its room.
    std::vector<int> m_readColumns;
    std::vector<CellKey> m_readCells;

    struct Recalculation {
        CellKeyMap<int> pending; // formula cell -> its inputs not yet evaluated (-1: done)
        CellKeyMap<ChangeSource> sources;
        std::vector<CellKey> order, stack, ready;
    };
    Recalculation m_recalculation;
};

} // namespace cv
