#include "exchange/ExchangeWriter.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "data/ValueText.h"

#include <QFile>
#include <QSet>
#include <QSqlRecord>

namespace cv {

namespace {

// How a value is written into the exchange database. Text and numbers follow
// the column; a few columns are written differently from their own type.
enum class Literal { Text, Number, Date };

// The rules of one exchange table: which columns are written in which way,
// and what a missing (null) value becomes.
struct TableRules {
    QString table;
    bool positional = false;         // plain value list: the template's column order must match
    QSet<QString> textColumns;       // written as text although their column is not a text column
    QSet<QString> todayColumns;      // written as the date of the export
    QSet<QString> spaceWhenNull;     // null becomes one space
    QSet<QString> zeroWhenNull;      // null becomes 0
    QSet<QString> emptyWhenNull;     // null becomes empty text
    bool allNumbersZeroWhenNull = false;
    QStringList skip;                // columns of the definition that are not written
};

Literal literalOf(const TableRules& rules, const ColumnDef& column)
{
    if (rules.todayColumns.contains(column.name))
        return Literal::Date;
    if (rules.textColumns.contains(column.name))
        return Literal::Text;
    return column.kind == ColumnKind::Number ? Literal::Number : Literal::Text;
}

// The value bound for one column of one source row.
QVariant exchangeValue(const TableRules& rules, const ColumnDef& column, const QVariant& source, const QDate& today)
{
    const Literal literal = literalOf(rules, column);
    if (literal == Literal::Date)
        return today.toString(QStringLiteral("yyyy-MM-dd"));
    if (source.isNull()) {
        if (rules.spaceWhenNull.contains(column.name))
            return QStringLiteral(" ");
        if (rules.emptyWhenNull.contains(column.name))
            return QStringLiteral("");
        if (rules.zeroWhenNull.contains(column.name) || (rules.allNumbersZeroWhenNull && literal == Literal::Number))
            return 0;
        // No default: a missing text is written as empty text, as a text
        // literal built from nothing would be; a missing number or date
        // stays missing rather than becoming an invented value.
        if (literal == Literal::Text && column.kind == ColumnKind::Text)
            return QStringLiteral("");
        return QVariant();
    }
    if (literal == Literal::Text)
        return source.toString();
    if (source.typeId() == QMetaType::QString)
        return leadingNumber(source.toString());
    return source;
}

QSet<QString> names(std::initializer_list<const char*> list)
{
    QSet<QString> set;
    for (const char* name : list)
        set.insert(QString::fromLatin1(name));
    return set;
}

QSet<QString> numbered(const char* prefix, int from, int to)
{
    QSet<QString> set;
    for (int i = from; i <= to; ++i)
        set.insert(QString::fromLatin1(prefix) + QString::number(i));
    return set;
}

// The positional tables must have exactly the columns of the format in its
// order: a value list written into a template with another order would put
// every value into the wrong column without any error.
void requireColumnOrder(const Database& exchange, const TableDef& def)
{
    const QStringList actual = exchange.columns(def.name);
    const QStringList expected = def.columnNames();
    bool same = actual.size() == expected.size();
    for (int i = 0; same && i < actual.size(); ++i)
        same = actual[i].compare(expected[i], Qt::CaseInsensitive) == 0;
    if (!same)
        throw DbError(QStringLiteral("La tabla %1 de la plantilla Envios no tiene las columnas esperadas").arg(def.name));
}

// How each written column of a table is filled, worked out once per table
// rather than for every row: the source column's position, the literal kind
// and what a null becomes.
struct ColumnPlan {
    int source = -1;      // position in the source row; -1 when the source lacks it
    Literal literal = Literal::Text;
    QVariant whenNull;    // the value written for a null source
};

struct TablePlan {
    QString insert;
    std::vector<ColumnPlan> columns;
};

TablePlan planFor(const TableRules& rules, const QSqlRecord& source, const QDate& today)
{
    const TableDef* def = Schema::exchangeTable(rules.table);
    TablePlan plan;
    QStringList columns, marks;
    for (const ColumnDef& column : def->columns) {
        if (rules.skip.contains(column.name))
            continue;
        columns << column.name;
        marks << QStringLiteral("?");
        ColumnPlan c;
        c.source = source.indexOf(column.name);
        c.literal = literalOf(rules, column);
        // A null's replacement depends on the column alone.
        c.whenNull = exchangeValue(rules, column, QVariant(), today);
        plan.columns.push_back(c);
    }
    const QString target = rules.positional ? QString() : u'(' + columns.join(u',') + u')';
    plan.insert = QStringLiteral("Insert Into %1 %2 Values (%3)").arg(rules.table, target, marks.join(u','));
    return plan;
}

// The value bound for one column of one source row, by its plan (as exchangeValue).
QVariant plannedValue(const ColumnPlan& plan, const QVariant& source, const QDate& today)
{
    if (plan.literal == Literal::Date)
        return today.toString(QStringLiteral("yyyy-MM-dd"));
    if (source.isNull())
        return plan.whenNull;
    if (plan.literal == Literal::Text)
        return source.toString();
    if (source.typeId() == QMetaType::QString)
        return leadingNumber(source.toString());
    return source;
}

// Copies the rows that `sql` selects in the main database; `limit` 1 takes the first row only.
// One insert statement, prepared once, serves every row.
int copyRows(const Database& main, const Database& exchange, const TableRules& rules, const QString& sql,
             const QVariantList& binds, const QDate& today, bool firstOnly = false)
{
    QSqlQuery query = main.exec(sql, binds);
    const TablePlan plan = planFor(rules, query.record(), today);
    int count = 0;
    QVariantList values;
    while (query.next()) {
        values.clear();
        values.reserve(int(plan.columns.size()));
        for (const ColumnPlan& column : plan.columns)
            values << plannedValue(column, column.source < 0 ? QVariant() : query.value(column.source), today);
        exchange.run(plan.insert, values);
        ++count;
        if (firstOnly)
            break;
    }
    return count;
}

TableRules empresasRules()
{
    TableRules rules;
    rules.table = QStringLiteral("Empresas");
    rules.positional = true;
    return rules;
}

TableRules obrasRules()
{
    TableRules rules;
    rules.table = QStringLiteral("Obras");
    rules.positional = true;
    rules.textColumns = names({"FechaI"});
    rules.zeroWhenNull = names({"DuracionE", "ConsumoT", "FacturaOb", "FacturaOf", "FacturaC", "CertOb", "CertOf",
                                "CertC", "GruaDe", "Tiempo", "Frentes", "HoraLLegada"});
    return rules;
}

TableRules listaRules(bool storedDates = false)
{
    TableRules rules;
    rules.table = QStringLiteral("Lista");
    rules.positional = true;
    if (!storedDates)
        rules.todayColumns = names({"Fecha", "Desde", "Hasta"});
    rules.spaceWhenNull = names({"Identificacion", "Zona", "Plano"});
    rules.zeroWhenNull = names({"PesoE"});
    return rules;
}

TableRules listaDRules()
{
    TableRules rules;
    rules.table = QStringLiteral("ListaD");
    rules.textColumns = names({"Longitud"});
    rules.spaceWhenNull = names({"Calidad", "Diametro", "Figura", "NFigura", "Longitud", "Imagen"}) + numbered("T", 1, 15);
    rules.emptyWhenNull = numbered("M", 1, 15);
    rules.zeroWhenNull = numbered("L", 1, 15) + names({"Codigo", "Fabricacion", "Transporte", "LongitudR", "PesoTR"});
    return rules;
}

TableRules digitaMallasRules()
{
    TableRules rules;
    rules.table = QStringLiteral("DigitaMallas");
    rules.spaceWhenNull = names({"Numero"});
    return rules;
}

TableRules digitaDMallasRules()
{
    TableRules rules;
    rules.table = QStringLiteral("DigitaDMallas");
    rules.positional = true;
    // The 26 measures after Cantidad; Fila and Cantidad themselves keep a missing value missing.
    const TableDef* def = Schema::exchangeTable(rules.table);
    for (std::size_t i = 7; i < def->columns.size(); ++i)
        rules.zeroWhenNull.insert(def->columns[i].name);
    return rules;
}

TableRules contactosRules()
{
    TableRules rules;
    rules.table = QStringLiteral("ContactosObras");
    rules.positional = true;
    return rules;
}

TableRules figurasRules()
{
    TableRules rules;
    rules.table = QStringLiteral("FigurasP");
    return rules;
}

} // namespace

ExchangeWriter::ExchangeWriter(const Database& mainDb, QString templatePath)
    : m_main(mainDb), m_template(std::move(templatePath))
{
}

void ExchangeWriter::write(const ListKey& key, const QString& path, const QDate& today) const
{
    if (!QFile::exists(m_template))
        throw DbError(QStringLiteral("No se encuentra la plantilla %1").arg(m_template), QStringLiteral("53"));
    if (QFile::exists(path) && !QFile::remove(path))
        throw DbError(QStringLiteral("No se puede reemplazar el archivo %1").arg(path), QStringLiteral("75"));
    if (!QFile::copy(m_template, path))
        throw DbError(QStringLiteral("No se puede copiar la plantilla %1 en %2").arg(m_template, path), QStringLiteral("75"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    try {
        Database exchange;
        exchange.open(path);
        fill(exchange, key, today);
        exchange.close();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

void ExchangeWriter::fill(const Database& exchange, const ListKey& key, const QDate& today) const
{
    for (const TableRules& rules : {empresasRules(), obrasRules(), listaRules(), digitaDMallasRules(), contactosRules()})
        requireColumnOrder(exchange, *Schema::exchangeTable(rules.table));

    const Where listFilter = key.where();
    const QString filter = listFilter.sql();
    const QVariantList filterValues = listFilter.values();
    const QVariantList site{key.client, key.site};

    Transaction transaction(exchange);
    copyRows(m_main, exchange, empresasRules(), QStringLiteral("Select * From Empresas Where Codigo=?"), {key.client},
             today, true);
    // A list chosen in the editor always has its site; without one there is
    // nothing to send it to.
    if (copyRows(m_main, exchange, obrasRules(), QStringLiteral("Select * From Obras Where Empresa=? And Codigo=?"),
                 site, today, true) == 0)
        throw DbError(QStringLiteral("No se encuentra la obra %1 del cliente %2").arg(key.site, key.client));
    copyRows(m_main, exchange, listaRules(m_storedHeaderDates), QStringLiteral("Select * From Lista") + filter, filterValues, today, true);
    // Rows in the order they were stored, whatever index the engine picks.
    copyRows(m_main, exchange, listaDRules(), QStringLiteral("Select * From ListaD") + filter + QStringLiteral(" Order By rowid"),
             filterValues, today);
    copyRows(m_main, exchange, digitaMallasRules(), QStringLiteral("Select * From DigitaMallas") + filter + QStringLiteral(" Order By rowid"), filterValues,
             today, true);
    copyRows(m_main, exchange, digitaDMallasRules(), QStringLiteral("Select * From DigitaDMallas") + filter + QStringLiteral(" Order By rowid"),
             filterValues, today);
    copyRows(m_main, exchange, contactosRules(), QStringLiteral("Select * From ContactosObras Where Empresa=? And Obra=?"),
             site, today);
    copyRows(m_main, exchange, figurasRules(), QStringLiteral("Select * From FigurasP Where Empresa=?"), {key.client},
             today);
    transaction.commit();
}

} // namespace cv
