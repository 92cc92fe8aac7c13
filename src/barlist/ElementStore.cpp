#include "barlist/ElementStore.h"
#include "barlist/ElementVersion.h"
#include "barlist/MarkClaims.h"
#include "data/WriteLock.h"

#include "barlist/BarListSession.h"
#include "barlist/MarkRegister.h"
#include "data/BulkInsert.h"
#include "data/CatalogueCache.h"
#include "data/Database.h"
#include "data/RowReader.h"
#include "data/Settings.h"
#include "data/Statement.h"
#include "data/TableStamp.h"
#include "data/UserText.h"
#include "data/ValueText.h"
#include "barlist/ListWeights.h"

#include <QSqlRecord>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace cv {

namespace {
constexpr auto Insert = StatementMode::Insert;

// The key and element columns every stored row of an element carries.
void addElementKeys(Statement& s, const BarListSession& editor, const ElementKey& key, int row)
{
    s.addField(QStringLiteral("Cliente"), key.list.client, FieldKind::Text, Insert);
    s.addField(QStringLiteral("Obra"), key.list.site, FieldKind::Text, Insert);
    s.addField(QStringLiteral("Frente"), key.list.sector, FieldKind::Text, Insert);
    s.addField(QStringLiteral("Lista"), key.list.list, FieldKind::Text, Insert);
    s.addField(QStringLiteral("Elemento"), key.element, FieldKind::Text, Insert);
    s.addField(QStringLiteral("Fila"), row, FieldKind::Number, Insert);
    s.addField(QStringLiteral("Numero"), key.number, FieldKind::Text, Insert);
    s.addField(QStringLiteral("Plano"), key.plan, FieldKind::Text, Insert);
    s.addField(QStringLiteral("PesoE"), editor.header(HeaderField::ElementWeight), FieldKind::Number, Insert);
    s.addField(QStringLiteral("CantidadE"), editor.header(HeaderField::Quantity), FieldKind::Number, Insert);
}

// A bar row goes through one statement prepared for every row of every
// save: each column always present, and bound null where the statement
// builder would leave an empty value out (the columns have no defaults, so
// both store the same).
class BarRowInsert {
public:
    BarRowInsert()
    {
        for (const char* name : {"Tipo", "Cliente", "Obra", "Frente", "Lista", "Elemento", "Fila", "Numero", "Plano", "PesoE",
                                 "CantidadE", "Marca", "MarcaL", "Cantidad", "Total", "Diametro", "Calidad", "Figura",
                                 "NFigura", "Longitud", "PesoU", "PesoT", "Imagen"})
            m_columns << QString::fromLatin1(name);
        for (int k = 1; k <= 15; ++k)
            m_columns << QStringLiteral("M%1").arg(k) << QStringLiteral("T%1").arg(k) << QStringLiteral("L%1").arg(k);
        m_columns << QStringLiteral("Codigo") << QStringLiteral("Fabricacion") << QStringLiteral("Transporte");
        m_sql = QStringLiteral("Insert Into ListaD (") + m_columns.join(u',') + QStringLiteral(") Values (")
            + QStringList(m_columns.size(), QStringLiteral("?")).join(u',') + u')';
    }

    const QString& sql() const { return m_sql; }
    const QStringList& columns() const { return m_columns; }

    void insert(BulkInsert& statement, const BarListSession& editor, const ElementKey& key, int row) const
    {
        const BarGrid& bars = editor.bars();
        int index = 0;
        // An empty value is stored as null, a number as the number it starts with.
        auto text = [&](const QString& value) {
            if (value.isEmpty())
                statement.bindNull(index++);
            else
                statement.bindText(index++, value);
        };
        auto number = [&](const QString& value) {
            if (value.isEmpty())
                statement.bindNull(index++);
            else
                statement.bindNumber(index++, leadingNumber(value));
        };
        // Each cell's text is bound or read as a number at once: no copy.
        auto cell = [&](int column) -> const QString& { return bars.sheet().heldText(column, row); };
        // A cell as a number: a computed one as its text reads, without the text.
        auto numberIn = [&](int column) {
            const auto shown = bars.sheet().heldValue(column, row).numberAsShown();
            return shown ? *shown : leadingNumber(cell(column));
        };
        auto numberCell = [&](int column) {
            if (!bars.sheet().hasText(column, row))
                statement.bindNull(index++);
            else
                statement.bindNumber(index++, numberIn(column));
        };
        text(QStringLiteral("FI"));
        text(key.list.client), text(key.list.site), text(key.list.sector), text(key.list.list), text(key.element);
        statement.bindNumber(index++, row);
        text(key.number), text(key.plan);
        number(editor.header(HeaderField::ElementWeight)), number(editor.header(HeaderField::Quantity));
        const QString mark = cell(BarGrid::Mark);
        text(mark.isEmpty() ? QString::number(row) : mark);
        text(cell(BarGrid::CompanyMark)), numberCell(BarGrid::Pieces), numberCell(BarGrid::Total);
        text(cell(BarGrid::Diameter)), text(cell(BarGrid::Grade)), text(cell(BarGrid::ShapeCode)), text(cell(BarGrid::ShapeName));
        // Cut lengths are whole centimetres, halves to the even number.
        statement.bindNumber(index++, std::nearbyint(numberIn(BarGrid::Length)));
        numberCell(BarGrid::UnitWeight), numberCell(BarGrid::LineWeight), text(cell(BarGrid::Picture));
        for (int k = 1; k <= 15; ++k) {
            text(cell(BarGrid::letterColumn(k))), text(cell(BarGrid::typeColumn(k)));
            const double value = numberIn(BarGrid::valueColumn(k));
            if (value != 0)
                statement.bindNumber(index++, value);
            else
                statement.bindNull(index++);
        }
        numberCell(BarGrid::CodeFlag), numberCell(BarGrid::FabricationFlag), numberCell(BarGrid::TransportFlag);
        statement.insertBound();
    }

private:
    QStringList m_columns;
    QString m_sql;
};

// A stock ("PS") or mesh ("MA") row of its grid.
void insertItemRow(const Database& db, BarListSession& editor, const ElementKey& key, int row, bool stock)
{
    const Sheet& s = stock ? editor.stock().sheet() : editor.mesh().sheet();
    auto cell = [&](int column) { return s.text(column, row); };
    Statement st;
    st.addField(QStringLiteral("Tipo"), stock ? QStringLiteral("PS") : QStringLiteral("MA"), FieldKind::Text, Insert);
    addElementKeys(st, editor, key, row);
    st.addField(QStringLiteral("Marca"), cell(1), FieldKind::Text, Insert);
    st.addField(QStringLiteral("MarcaL"), leftVisible(cell(2), 20), FieldKind::Text, Insert);
    if (stock) {
        st.addField(QStringLiteral("Cantidad"), cell(StockGrid::Quantity), FieldKind::Number, Insert);
        st.addField(QStringLiteral("Total"), cell(StockGrid::Quantity), FieldKind::Number, Insert);
        st.addField(QStringLiteral("Calidad"), cell(StockGrid::Grade), FieldKind::Text, Insert);
        st.addField(QStringLiteral("PesoU"), cell(StockGrid::UnitWeight), FieldKind::Number, Insert);
        st.addField(QStringLiteral("PesoT"), cell(StockGrid::LineWeight), FieldKind::Number, Insert);
    } else {
        st.addField(QStringLiteral("Cantidad"), cell(MeshGrid::Quantity), FieldKind::Number, Insert);
        st.addField(QStringLiteral("Total"), cell(MeshGrid::Quantity), FieldKind::Number, Insert);
        st.addField(QStringLiteral("Calidad"), cell(MeshGrid::Grade), FieldKind::Text, Insert);
        st.addField(QStringLiteral("NFigura"), cell(MeshGrid::Unit), FieldKind::Text, Insert);
        st.addField(QStringLiteral("Figura"), cell(MeshGrid::Code), FieldKind::Text, Insert);
        st.addField(QStringLiteral("Longitud"), cell(MeshGrid::Length), FieldKind::Number, Insert);
        st.addField(QStringLiteral("PesoU"), cell(MeshGrid::UnitWeight), FieldKind::Number, Insert);
        st.addField(QStringLiteral("PesoT"), cell(MeshGrid::LineWeight), FieldKind::Number, Insert);
        st.addField(QStringLiteral("L13"), cell(MeshGrid::Length), FieldKind::Number, Insert);
        st.addField(QStringLiteral("L14"), cell(MeshGrid::Width), FieldKind::Number, Insert);
        st.addField(QStringLiteral("L15"), cell(MeshGrid::Area), FieldKind::Number, Insert);
    }
    st.execute(db, QStringLiteral("ListaD"), Insert);
}
} // namespace

bool GrabaLista(BarListSession& editor)
{
    Dialogs& dialogs = editor.dialogs();
    const BarGrid& bars = editor.bars();
    const bool barGridShown = (editor.mode() == GridMode::Bars);
    if (barGridShown) {
        for (int row = 1; row <= bars.rowCount(); ++row) {
            if (bars.hasText(BarGrid::Mark, row) && QStringView(bars.heldText(BarGrid::Length, row)).trimmed() == u"0") {
                dialogs.message(QStringLiteral("La Longitud de corte es 0 en la fila %1 Ingrese el valor").arg(row), Icon::None,
                                Buttons::Ok);
                return false;
            }
        }
    }
    const ElementKey key = editor.elementKey();
    const struct {
        const QString& value;
        const char* message;
    } required[] = {
        {key.list.client, "Para poder grabar es necesario que el Cliente este selecionado"},
        {key.list.site, "Para poder grabar es necesario que la Obra este selecionada"},
        {key.list.list, "Para poder grabar es necesario que la Cartavarra este digitada"},
        {key.element, "Para poder grabar es necesario que el Elemento este digitado"},
        {key.number, "Para poder grabar es necesario que el Numero este digitado"},
        {key.plan, "Para poder grabar es necesario que el Plano este digitado"},
    };
    for (const auto& r : required) {
        if (r.value.isEmpty()) {
            dialogs.message(QString::fromUtf8(r.message), Icon::Error, Buttons::Ok);
            return false;
        }
    }
    const bool stockShown = (editor.mode() == GridMode::Stock);
    const bool meshShown = (editor.mode() == GridMode::Mesh);
    if (!barGridShown && !stockShown && !meshShown)
        return false;

    Hourglass hourglass(dialogs);
    const Database& db = editor.context().mainDb;
    // Catalogue changes another program made show from the next typed row on.
    db.cache().clear();
    try {
        writeWaitingMarks(db);
        Transaction transaction(db);
        // Two users saving the same element take turns: the second one's
        // version check then sees the first one's rows.
        holdUntilCommit(db, QStringList{QStringLiteral("element"), key.list.client, key.list.site, key.list.sector,
                                        key.list.list, key.element, key.number, key.plan}
                                .join(QChar(0x1F)));
        ElementVersion version(editor.context(), key, barGridShown ? "FI" : stockShown ? "PS" : "MA");
        if (version.changedByOthers()) {
            transaction.rollback();
            return resolveElementConflict(editor, version);
        }
        const Where list = key.list.where();
        if (!db.exists(QStringLiteral("Select 1 From Lista") + list.sql(), list.values())) {
            Statement header;
            header.addField(QStringLiteral("Cliente"), key.list.client, FieldKind::Text, Insert);
            header.addField(QStringLiteral("Obra"), key.list.site, FieldKind::Text, Insert);
            header.addField(QStringLiteral("Lista"), key.list.list, FieldKind::Text, Insert);
            header.addField(QStringLiteral("Frente"), key.list.sector, FieldKind::Text, Insert);
            header.addField(QStringLiteral("Pesop"), editor.header(HeaderField::StoredWeight), FieldKind::Number, Insert);
            header.execute(db, QStringLiteral("Lista"), Insert);
        }
        if (barGridShown)
            claimCompanyMarks(db, editor.bars(), key);
        Statement().execute(db, QStringLiteral("ListaD"), StatementMode::Delete, key.where(version.kind()));
        // The bar rows are hashed as they are inserted, so the version check
        // need not read them back, unless something else wrote the table
        // meanwhile (a trigger) or a kind of row inserted one by one.
        std::optional<RowHashSum> insertedRows;
        const auto writesBefore = ownWriteCount(db, QStringLiteral("ListaD"));
        if (barGridShown) {
            static const BarRowInsert barRow;
            BulkInsert statement(db, barRow.sql());
            statement.hashRowsAs(db, QStringLiteral("ListaD"), barRow.columns());
            for (int row = 1; row < bars.rowCount(); ++row) {
                const Sheet& s = bars.sheet();
                if (!s.hasText(BarGrid::Diameter, row) || !s.hasText(BarGrid::Length, row)
                    || !s.hasText(BarGrid::ShapeName, row) || !s.hasText(BarGrid::Pieces, row))
                    continue;
                barRow.insert(statement, editor, key, row);
            }
            insertedRows = statement.rowsHash();
        } else if (stockShown) {
            const Sheet& s = editor.stock().sheet();
            for (int row = 1; row < s.rowCount(); ++row)
                if (s.hasText(StockGrid::Code, row) && s.hasText(StockGrid::Quantity, row))
                    insertItemRow(db, editor, key, row, true);
        } else {
            const Sheet& s = editor.mesh().sheet();
            for (int row = 1; row < s.rowCount(); ++row)
                if (s.hasText(MeshGrid::Code, row) && s.hasText(MeshGrid::Quantity, row))
                    insertItemRow(db, editor, key, row, false);
        }
        if (insertedRows && (!writesBefore || ownWriteCount(db, QStringLiteral("ListaD")) != *writesBefore + insertedRows->rows()))
            insertedRows.reset();
        keepNewMarks(db);
        version.recordSave(insertedRows);
        transaction.commit();
        version.remember();
    } catch (const DbError& error) {
        dialogs.message(error.description(), Icon::Error, Buttons::Ok);
        return false;
    }
    editor.display().elementSaved(key.element + QStringLiteral("  ") + key.number, key.list.list, key.plan);
    return true;
}

namespace {
void loadItems(BarListSession& editor, const QString& kind)
{
    const bool stock = kind == u"PS";
    Sheet& s = stock ? editor.stock().sheet() : editor.mesh().sheet();
    if (stock)
        editor.stock().reset(StockGrid::InitialRows);
    else
        editor.mesh().reset(8);
    const ElementKey key = editor.elementKey();
    const Where where = key.where(kind);
    QSqlQuery q = editor.context().mainDb.exec(QStringLiteral("Select * From ListaD") + where.sql() + QStringLiteral(" Order by Fila"),
                                               where.values());
    int row = 0;
    while (q.next()) {
        ++row;
        if (row == 1) {
            editor.setHeader(HeaderField::Quantity, q.value(QStringLiteral("CantidadE")).toString());
            editor.setHeader(HeaderField::ElementWeight, q.value(QStringLiteral("PesoE")).toString());
        }
        while (s.rowCount() <= row)
            s.insertRows(s.rowCount() + 1, 1);
        // The catalogue fills the rest of the row, as typing the code does.
        editor.typeCell(stock ? EditorGrid::Stock : EditorGrid::Mesh, row, 1,
                            q.value(QStringLiteral("Marca")).toString());
        const auto number = [&](const char* field) {
            const QVariant v = q.value(QString::fromLatin1(field));
            return v.isNull() ? QString() : numberText(v.toDouble());
        };
        if (stock) {
            s.setText(StockGrid::Quantity, row, number("Cantidad"));
        } else {
            s.setText(MeshGrid::Quantity, row, number("Cantidad"));
            s.setText(MeshGrid::Length, row, number("L13"));
            s.setText(MeshGrid::Width, row, number("L14"));
        }
    }
    editor.refreshElementWeight();
}

// The saved weight of the list's other elements into FPesoT (whatever the
// element's kind), so that the list weight shown counts this element once.
// Unrounded: the list weight is rounded once, after the element's weight is
// added again.
void setOtherElementsWeight(BarListSession& editor, const Database& db, const ElementKey& key)
{
    // One pass over the list's entries in the element index: this element's
    // own rows are told apart by indexed fields, so only the other elements'
    // rows are read for their weight (a long element costs no row reads).
    const Where list = key.list.where();
    QSqlQuery sums = db.exec(QStringLiteral("Select Count(*), Sum(Case When Elemento=? And Numero=? And Plano=? Then Null Else PesoT End) "
                                            "From ListaD")
                                 + list.sql(),
                             QVariantList{key.element, key.number, key.plan} + list.values());
    const bool listStored = sums.next() && sums.value(0).toLongLong() > 0;
    editor.setHeader(HeaderField::StoredWeight, listStored ? numberText(sums.value(1).toDouble()) : QString());
    editor.setHeader(HeaderField::ElementWeight, QString());
}
} // namespace

void TraerLista(BarListSession& editor, const QString& kind)
{
    Hourglass hourglass(editor.dialogs());
    BarGrid& bars = editor.bars();
    const Database& db = editor.context().mainDb;
    db.cache().clear();
    const ElementKey key = editor.elementKey();
    if (kind != u"FI") {
        ElementVersion(editor.context(), key, kind).rememberStored();
        setOtherElementsWeight(editor, db, key);
        loadItems(editor, kind);
        editor.applyQuantityFormulas();
        return;
    }
    bars.reset(editor.visibleRows());
    editor.showLogo();
    setOtherElementsWeight(editor, db, key);

    // One read serves the grid and the fingerprint of what it shows.
    ElementVersion version(editor.context(), key, kind);
    const auto stampBefore = version.stamp();
    const Where bars_ = key.where(QStringLiteral("FI"));
    const QString fingerprintColumn = ElementVersion::fingerprintColumn(db);
    RowReader q(db, QStringLiteral("Select *") + (fingerprintColumn.isEmpty() ? QString() : QStringLiteral(", ") + fingerprintColumn)
                        + QStringLiteral(" From ListaD") + bars_.sql() + QStringLiteral(" Order By Fila, rowid"),
                bars_.values());
    const int fingerprintText = q.columnCount() - 1;
    ElementVersion::Fingerprint fingerprint;
    // Each field's column is found once, not by name for every row.
    auto column = [&](const QString& field) { return q.column(field); };
    auto text = [&](int index) { return q.text(index); };
    const int quantityE = column(QStringLiteral("CantidadE")), weightE = column(QStringLiteral("PesoE"));
    const int length = column(QStringLiteral("Longitud")), unitWeight = column(QStringLiteral("PesoU"));
    const std::pair<int, int> plain[] = {
        {BarGrid::Mark, column(QStringLiteral("Marca"))},         {BarGrid::CompanyMark, column(QStringLiteral("MarcaL"))},
        {BarGrid::Pieces, column(QStringLiteral("Cantidad"))},    {BarGrid::Diameter, column(QStringLiteral("Diametro"))},
        {BarGrid::Grade, column(QStringLiteral("Calidad"))},      {BarGrid::ShapeCode, column(QStringLiteral("Figura"))},
        {BarGrid::ShapeName, column(QStringLiteral("NFigura"))},  {BarGrid::Length, length}};
    std::vector<std::pair<int, int>> rest{{BarGrid::Picture, column(QStringLiteral("Imagen"))}};
    for (int k = 1; k <= 15; ++k) {
        rest.emplace_back(BarGrid::letterColumn(k), column(QStringLiteral("M%1").arg(k)));
        rest.emplace_back(BarGrid::typeColumn(k), column(QStringLiteral("T%1").arg(k)));
        rest.emplace_back(BarGrid::valueColumn(k), column(QStringLiteral("L%1").arg(k)));
    }
    rest.emplace_back(BarGrid::CodeFlag, column(QStringLiteral("Codigo")));
    rest.emplace_back(BarGrid::FabricationFlag, column(QStringLiteral("Fabricacion")));
    rest.emplace_back(BarGrid::TransportFlag, column(QStringLiteral("Transporte")));
    // Each row's texts go to the grid at once, in the order of `fields`.
    std::vector<int> fields;
    std::vector<CellText> cells;
    for (const auto& [gridColumn, field] : plain)
        fields.push_back(field), cells.push_back({gridColumn, QString()});
    for (const auto& [gridColumn, field] : rest)
        fields.push_back(field), cells.push_back({gridColumn, QString()});
    int row = 0;
    const int rowsBefore = bars.rowCount();
    // The rows go in as one bulk write: the grid's formulas are worked out
    // once, after the last row, not after every cell. Rows are added a block
    // at a time (a view hears of each block, not of each row); the spare
    // ones go at the end.
    constexpr int RowBlock = 256;
    std::optional<SheetBulkWrite> bulk(std::in_place, bars.sheet());
    while (q.next()) {
        ++row;
        fingerprint.addRow(q, fingerprintText);
        if (row == 1) {
            editor.setHeader(HeaderField::Quantity, text(quantityE));
            editor.setHeader(HeaderField::ElementWeight, text(weightE));
        }
        if (bars.rowCount() <= row + 1)
            bars.addRows(RowBlock);
        for (size_t i = 0; i < fields.size(); ++i)
            q.textInto(fields[i], cells[i].text);
        bars.sheet().setRowTexts(row, cells);
        const double centimetres = q.number(length);
        // The stored unit weight per metre stays in force.
        if (centimetres > 0)
            bars.setUnitWeight(row, q.number(unitWeight) / (centimetres / 100));
        bars.colourRow(row);
        editor.setCurrentRow(row);
    }
    bulk.reset();
    // The rows a load that added one whenever the next row would be the
    // last left: two after the last row read.
    bars.keepRows(row > 0 ? std::max(rowsBefore, row + 2) : rowsBefore);
    version.rememberStored(fingerprint.result(), stampBefore);
    editor.applyQuantityFormulas();
}

} // namespace cv

namespace cv {

void RecalculaFactores(const Database& db, const Settings& settings, const QString& client, const QString& site,
                       const QString& list)
{
    Transaction transaction(db);
    recalculateListWeights(db, settings.lengthItemCodes, client, site, list);
    transaction.commit();
}

} // namespace cv
