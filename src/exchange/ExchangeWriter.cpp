#include "exchange/ExchangeWriter.h"

#include "data/BulkInsert.h"
#include "data/RowReader.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "exchange/ExchangeRules.h"

#include <QFile>
#include <QSqlRecord>

namespace cv {

namespace {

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
// rather than for every row: the source column's position and its definition.
struct ColumnPlan {
    int source = -1;                // position in the source row; -1 when the source lacks it
    const ColumnDef* column = nullptr;
    // What an empty source value becomes: the same for every row.
    QVariant whenNull;
};

struct TablePlan {
    TableRules rules;
    QString insert;
    std::vector<ColumnPlan> columns;
};

TablePlan planFor(const TableRules& rules, const RowReader& source, const QDate& today)
{
    const TableDef* def = Schema::exchangeTable(rules.table);
    TablePlan plan;
    plan.rules = rules;
    QStringList columns, marks;
    for (const ColumnDef& column : def->columns) {
        if (rules.skip.contains(column.name))
            continue;
        columns << column.name;
        marks << QStringLiteral("?");
        ColumnPlan c;
        c.source = source.column(column.name);
        c.column = &column;
        c.whenNull = exchangeValue(rules, column, QVariant(), today);
        plan.columns.push_back(c);
    }
    const QString target = rules.positional ? QString() : u'(' + columns.join(u',') + u')';
    plan.insert = QStringLiteral("Insert Into %1 %2 Values (%3)").arg(rules.table, target, marks.join(u','));
    return plan;
}

// Copies the rows that `sql` selects in the main database; `limit` 1 takes the first row only.
// One insert statement, prepared once, serves every row.
int copyRows(const Database& main, const Database& exchange, const TableRules& rules, const QString& sql,
             const QVariantList& binds, const QDate& today, bool firstOnly = false)
{
    RowReader query(main, sql, binds);
    const TablePlan plan = planFor(rules, query, today);
    BulkInsert insert(exchange, plan.insert);
    int count = 0;
    QVariantList values;
    while (query.next()) {
        values.clear();
        values.reserve(int(plan.columns.size()));
        for (const ColumnPlan& column : plan.columns) {
            const QVariant value = column.source < 0 ? QVariant() : query.value(column.source);
            values << (value.isNull() ? column.whenNull : exchangeValue(plan.rules, *column.column, value, today));
        }
        insert.insert(values);
        ++count;
        if (firstOnly)
            break;
    }
    return count;
}

TableRules empresasRules() { return exchangeRules(QStringLiteral("Empresas")); }
TableRules obrasRules() { return exchangeRules(QStringLiteral("Obras")); }
TableRules listaRules(bool storedDates = false) { return exchangeRules(QStringLiteral("Lista"), storedDates); }
TableRules listaDRules() { return exchangeRules(QStringLiteral("ListaD")); }
TableRules digitaMallasRules() { return exchangeRules(QStringLiteral("DigitaMallas")); }
TableRules digitaDMallasRules() { return exchangeRules(QStringLiteral("DigitaDMallas")); }
TableRules contactosRules() { return exchangeRules(QStringLiteral("ContactosObras")); }
TableRules figurasRules() { return exchangeRules(QStringLiteral("FigurasP")); }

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
    QFile source(m_template);
    if (!source.copy(path))
        throw DbError(QStringLiteral("No se puede copiar la plantilla %1 en %2: %3").arg(m_template, path, source.errorString()),
                      QStringLiteral("75"));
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
