#include "exchange/ExchangeWriter.h"

#include "data/BulkInsert.h"
#include "data/RowReader.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/SqliteHandle.h"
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

// A value bound the same way for many rows (a column's default, the date of
// the run), kept in the form the engine takes without a conversion per row.
struct Constant {
    enum class Kind { Null, Integer, Ascii, Other } kind = Kind::Null;
    qint64 integer = 0;
    QByteArray ascii;
    QVariant value;
};

Constant constant(const QVariant& value)
{
    Constant c;
    c.value = value;
    c.kind = Constant::Kind::Other;
    // A null text binds a null, as every other value's way binds it.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull())) {
        c.kind = Constant::Kind::Null;
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        c.kind = Constant::Kind::Integer;
        c.integer = value.toLongLong();
    } else if (value.typeId() == QMetaType::QString && asciiBytes(value.toString(), c.ascii)) {
        c.kind = Constant::Kind::Ascii;
    }
    return c;
}

void bind(BulkInsert& insert, int index, const Constant& c)
{
    switch (c.kind) {
    case Constant::Kind::Null: insert.bindNull(index); break;
    case Constant::Kind::Integer: insert.bindInteger(index, c.integer); break;
    case Constant::Kind::Ascii: insert.bindUtf8(index, c.ascii); break;
    case Constant::Kind::Other: insert.bindValue(index, c.value); break;
    }
}

bool isAscii(QByteArrayView bytes)
{
    for (const char byte : bytes)
        if (static_cast<unsigned char>(byte) >= 0x80)
            return false;
    return true;
}

// How each written column of a table is filled, worked out once per table
// rather than for every row: the source column's position and its definition.
struct ColumnPlan {
    int source = -1;                // position in the source row; -1 when the source lacks it
    const ColumnDef* column = nullptr;
    // What an empty source value becomes: the same for every row.
    Constant whenNull;
    PassedAsRead passed = PassedAsRead::None;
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
        c.whenNull = constant(exchangeValue(rules, column, QVariant(), today));
        c.passed = passedAsRead(rules, column);
        plan.columns.push_back(c);
    }
    const QString target = rules.positional ? QString() : u'(' + columns.join(u',') + u')';
    plan.insert = QStringLiteral("Insert Into %1 %2 Values (%3)").arg(rules.table, target, marks.join(u','));
    return plan;
}

// Binds one column of the current source row. Read from a SQLite file, a
// value the rules pass on as it is goes to the insert as the engine keeps it:
// numbers as numbers, ASCII text (nearly all of a bar list) as its own bytes,
// which stay in place until the row is inserted. Any other value takes the
// general way, the same on every engine.
void bindColumn(BulkInsert& insert, int index, const ColumnPlan& plan, const RowReader& row, const TableRules& rules,
                const QDate& today)
{
    if (plan.source < 0) {
        bind(insert, index, plan.whenNull);
        return;
    }
    if (row.readsEngineValues()) {
        switch (row.stored(plan.source)) {
        case RowReader::Stored::Null:
            bind(insert, index, plan.whenNull);
            return;
        case RowReader::Stored::Integer:
            if (plan.passed == PassedAsRead::Numbers) {
                insert.bindInteger(index, row.integer(plan.source));
                return;
            }
            break;
        case RowReader::Stored::Real:
            if (plan.passed == PassedAsRead::Numbers) {
                insert.bindNumber(index, row.real(plan.source));
                return;
            }
            break;
        case RowReader::Stored::Text:
            if (plan.passed == PassedAsRead::Texts) {
                // Beyond ASCII the text goes the general way, through Qt's
                // converter, as it always has.
                const QByteArrayView bytes = row.utf8(plan.source);
                if (isAscii(bytes)) {
                    insert.bindUtf8(index, bytes);
                    return;
                }
            }
            break;
        case RowReader::Stored::Blob:
            break;
        }
    }
    const QVariant value = row.value(plan.source);
    if (value.isNull())
        bind(insert, index, plan.whenNull);
    else
        insert.bindValue(index, exchangeValue(rules, *plan.column, value, today));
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
    while (query.next()) {
        for (std::size_t i = 0; i < plan.columns.size(); ++i)
            bindColumn(insert, int(i), plan.columns[i], query, plan.rules, today);
        insert.insertBound();
        ++count;
        if (firstOnly)
            break;
    }
    return count;
}

// The rows of a list in the order they were stored, whatever index the
// engine picks for the key. Only the rowids are sorted, and the rows are then
// read in that order: sorting the whole rows would copy every row once more.
QString inStoredOrder(const QString& table, const QString& filter)
{
    return QStringLiteral("Select * From %1 Where rowid In (Select rowid From %1%2) Order By rowid").arg(table, filter);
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
        // The file is new and nobody else's until this returns, and any
        // failure removes it: a journal on disk and a wait for the disk at
        // the commit would protect nothing. The journal in memory still lets
        // a failed fill roll back before the file goes.
        exchange.exec(QStringLiteral("pragma journal_mode = memory"));
        exchange.exec(QStringLiteral("pragma synchronous = off"));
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
    copyRows(m_main, exchange, listaDRules(), inStoredOrder(QStringLiteral("ListaD"), filter), filterValues, today);
    copyRows(m_main, exchange, digitaMallasRules(), inStoredOrder(QStringLiteral("DigitaMallas"), filter), filterValues,
             today, true);
    copyRows(m_main, exchange, digitaDMallasRules(), inStoredOrder(QStringLiteral("DigitaDMallas"), filter), filterValues,
             today);
    copyRows(m_main, exchange, contactosRules(), QStringLiteral("Select * From ContactosObras Where Empresa=? And Obra=?"),
             site, today);
    copyRows(m_main, exchange, figurasRules(), QStringLiteral("Select * From FigurasP Where Empresa=?"), {key.client},
             today);
    transaction.commit();
}

} // namespace cv
