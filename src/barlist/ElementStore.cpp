#include "barlist/ElementStore.h"
#include "barlist/ElementVersion.h"

#include "barlist/BarListSession.h"
#include "barlist/ListQueries.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "data/Statement.h"
#include "data/ValueText.h"
#include "exchange/ListWeights.h"

#include <QSqlRecord>
#include <cmath>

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

void insertBarRow(const Database& db, const BarListSession& editor, const ElementKey& key, int row)
{
    const BarGrid& bars = editor.bars();
    auto cell = [&](int column) { return bars.text(column, row); };
    Statement s;
    s.addField(QStringLiteral("Tipo"), QStringLiteral("FI"), FieldKind::Text, Insert);
    addElementKeys(s, editor, key, row);
    s.addField(QStringLiteral("Marca"), cell(BarGrid::Mark).isEmpty() ? QString::number(row) : cell(BarGrid::Mark),
               FieldKind::Text, Insert);
    s.addField(QStringLiteral("MarcaL"), cell(BarGrid::CompanyMark), FieldKind::Text, Insert);
    s.addField(QStringLiteral("Cantidad"), cell(BarGrid::Pieces), FieldKind::Number, Insert);
    s.addField(QStringLiteral("Total"), cell(BarGrid::Total), FieldKind::Number, Insert);
    s.addField(QStringLiteral("Diametro"), cell(BarGrid::Diameter), FieldKind::Text, Insert);
    s.addField(QStringLiteral("Calidad"), cell(BarGrid::Grade), FieldKind::Text, Insert);
    s.addField(QStringLiteral("Figura"), cell(BarGrid::ShapeCode), FieldKind::Text, Insert);
    s.addField(QStringLiteral("NFigura"), cell(BarGrid::ShapeName), FieldKind::Text, Insert);
    // Cut lengths are whole centimetres, halves to the even number.
    s.addField(QStringLiteral("Longitud"), std::nearbyint(leadingNumber(cell(BarGrid::Length))), FieldKind::Number, Insert);
    s.addField(QStringLiteral("PesoU"), cell(BarGrid::UnitWeight), FieldKind::Number, Insert);
    s.addField(QStringLiteral("PesoT"), cell(BarGrid::LineWeight), FieldKind::Number, Insert);
    s.addField(QStringLiteral("Imagen"), cell(BarGrid::Picture), FieldKind::Text, Insert);
    for (int k = 1; k <= 15; ++k) {
        s.addField(QStringLiteral("M%1").arg(k), cell(BarGrid::letterColumn(k)), FieldKind::Text, Insert);
        s.addField(QStringLiteral("T%1").arg(k), cell(BarGrid::typeColumn(k)), FieldKind::Text, Insert);
        const QString value = cell(BarGrid::valueColumn(k));
        if (leadingNumber(value) != 0)
            s.addField(QStringLiteral("L%1").arg(k), value, FieldKind::Number, Insert);
    }
    s.addField(QStringLiteral("Codigo"), cell(BarGrid::CodeFlag), FieldKind::Number, Insert);
    s.addField(QStringLiteral("Fabricacion"), cell(BarGrid::FabricationFlag), FieldKind::Number, Insert);
    s.addField(QStringLiteral("Transporte"), cell(BarGrid::TransportFlag), FieldKind::Number, Insert);
    s.execute(db, QStringLiteral("ListaD"), Insert);
}
// A stock ("PS") or mesh ("MA") row of its grid.
void insertItemRow(const Database& db, BarListSession& editor, const ElementKey& key, int row, bool stock)
{
    const Sheet& s = stock ? editor.stock().sheet() : editor.mesh().sheet();
    auto cell = [&](int column) { return s.text(column, row); };
    Statement st;
    st.addField(QStringLiteral("Tipo"), stock ? QStringLiteral("PS") : QStringLiteral("MA"), FieldKind::Text, Insert);
    addElementKeys(st, editor, key, row);
    st.addField(QStringLiteral("Marca"), cell(1), FieldKind::Text, Insert);
    st.addField(QStringLiteral("MarcaL"), cell(2).left(20), FieldKind::Text, Insert);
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
            const QString length = bars.text(BarGrid::Length, row);
            if (!bars.text(BarGrid::Mark, row).isEmpty() && length.trimmed() == u"0") {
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
    try {
        Transaction transaction(db);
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
        Statement rows;
        if (barGridShown) {
            rows.execute(db, QStringLiteral("ListaD"), StatementMode::Delete, key.where(QStringLiteral("FI")));
            for (int row = 1; row < bars.rowCount(); ++row) {
                if (bars.text(BarGrid::Diameter, row).isEmpty() || bars.text(BarGrid::Length, row).isEmpty()
                    || bars.text(BarGrid::ShapeName, row).isEmpty() || bars.text(BarGrid::Pieces, row).isEmpty())
                    continue;
                insertBarRow(db, editor, key, row);
            }
        } else if (stockShown) {
            rows.execute(db, QStringLiteral("ListaD"), StatementMode::Delete, key.where(QStringLiteral("PS")));
            const Sheet& s = editor.stock().sheet();
            for (int row = 1; row < s.rowCount(); ++row)
                if (s.hasText(StockGrid::Code, row) && s.hasText(StockGrid::Quantity, row))
                    insertItemRow(db, editor, key, row, true);
        } else {
            rows.execute(db, QStringLiteral("ListaD"), StatementMode::Delete, key.where(QStringLiteral("MA")));
            const Sheet& s = editor.mesh().sheet();
            for (int row = 1; row < s.rowCount(); ++row)
                if (s.hasText(MeshGrid::Code, row) && s.hasText(MeshGrid::Quantity, row))
                    insertItemRow(db, editor, key, row, false);
        }
        version.recordSave();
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

// The saved weight of the list's other elements into FPesoT: the list's
// weight less this element's, whatever the element's kind, so that the list
// weight shown counts this element once.
void setOtherElementsWeight(BarListSession& editor, const Database& db, const ElementKey& key)
{
    const Where element = key.where();
    const QVariant elementWeight = db.scalar(QStringLiteral("Select Sum(PesoT) From ListaD") + element.sql(), element.values());
    const auto listWeight = ListQueries::listWeight(db, key.list);
    editor.setHeader(HeaderField::StoredWeight, listWeight ? numberText(std::llround(*listWeight) - std::llround(elementWeight.toDouble())) : QString());
    editor.setHeader(HeaderField::ElementWeight, QString());
}
} // namespace

void TraerLista(BarListSession& editor, const QString& kind)
{
    Hourglass hourglass(editor.dialogs());
    BarGrid& bars = editor.bars();
    const Database& db = editor.context().mainDb;
    const ElementKey key = editor.elementKey();
    ElementVersion(editor.context(), key, kind).rememberStored();
    if (kind != u"FI") {
        setOtherElementsWeight(editor, db, key);
        loadItems(editor, kind);
        editor.applyQuantityFormulas();
        return;
    }
    bars.reset(editor.visibleRows());
    editor.showLogo();
    setOtherElementsWeight(editor, db, key);

    const Where bars_ = key.where(QStringLiteral("FI"));
    QSqlQuery q = db.exec(QStringLiteral("Select * From ListaD") + bars_.sql() + QStringLiteral(" Order by Fila"), bars_.values());
    const QSqlRecord record = q.record();
    auto text = [&](const char* field) {
        const QVariant v = q.value(QString::fromLatin1(field));
        return v.isNull() ? QString() : (v.typeId() == QMetaType::Double ? numberText(v.toDouble()) : v.toString());
    };
    int row = 0;
    while (q.next()) {
        ++row;
        if (row == 1) {
            editor.setHeader(HeaderField::Quantity, text("CantidadE"));
            editor.setHeader(HeaderField::ElementWeight, text("PesoE"));
        }
        while (bars.rowCount() <= row)
            bars.addRow();
        bars.setText(BarGrid::Mark, row, text("Marca"));
        bars.setText(BarGrid::CompanyMark, row, text("MarcaL"));
        bars.setText(BarGrid::Pieces, row, text("Cantidad"));
        bars.setText(BarGrid::Diameter, row, text("Diametro"));
        bars.setText(BarGrid::Grade, row, text("Calidad"));
        bars.setText(BarGrid::ShapeCode, row, text("Figura"));
        bars.setText(BarGrid::ShapeName, row, text("NFigura"));
        bars.setText(BarGrid::Length, row, text("Longitud"));
        const double length = q.value(QStringLiteral("Longitud")).toDouble();
        // The stored unit weight per metre stays in force.
        if (length > 0)
            bars.setUnitWeight(row, q.value(QStringLiteral("PesoU")).toDouble() / (length / 100));
        bars.setText(BarGrid::Picture, row, text("Imagen"));
        for (int k = 1; k <= 15; ++k) {
            bars.setText(BarGrid::letterColumn(k), row, text(QStringLiteral("M%1").arg(k).toLatin1().constData()));
            bars.setText(BarGrid::typeColumn(k), row, text(QStringLiteral("T%1").arg(k).toLatin1().constData()));
            bars.setText(BarGrid::valueColumn(k), row, text(QStringLiteral("L%1").arg(k).toLatin1().constData()));
        }
        bars.setText(BarGrid::CodeFlag, row, text("Codigo"));
        bars.setText(BarGrid::FabricationFlag, row, text("Fabricacion"));
        bars.setText(BarGrid::TransportFlag, row, text("Transporte"));
        bars.colourRow(row);
        editor.setCurrentRow(row);
        if (row + 1 >= bars.rowCount())
            bars.addRow();
    }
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
