/*
 * Builds the per-table rules for how each column's value is written in an exchange, and applies
 * them one value at a time. exchangeRules fills a TableRules by table name. exchangeValue then
 * uses literalOf to class a column as text, number or date, replaces nulls with the table's
 * defaults, and converts dates, booleans and numeric text. passedAsRead tells a copier when
 * exchangeValue would hand a value back unchanged, so the two must be changed together.
 */
#include "exchange/ExchangeRules.h"

#include "data/ValueText.h"

#include <QDateTime>

namespace cv {

namespace {

enum class Literal { Text, Number, Date };

// Today columns win over text columns, and only after both does the column's own kind decide; a
// date column named in neither set is classed as Text here.
Literal literalOf(const TableRules& rules, const ColumnDef& column)
{
    if (rules.todayColumns.contains(column.name))
        return Literal::Date;
    if (rules.textColumns.contains(column.name))
        return Literal::Text;
    return column.kind == ColumnKind::Number ? Literal::Number : Literal::Text;
}

QSet<QString> names(std::initializer_list<const char*> list)
{
    QSet<QString> set;
    for (const char* name : list)
        set.insert(QString::fromLatin1(name));
    return set;
}

// numbered("T", 1, 15) gives T1 through T15, both ends included.
QSet<QString> numbered(const char* prefix, int from, int to)
{
    QSet<QString> set;
    for (int i = from; i <= to; ++i)
        set.insert(QString::fromLatin1(prefix) + QString::number(i));
    return set;
}

// A date or time value as the databases of the system keep dates.
QString dateText(const QVariant& value)
{
    // A QDate counts as midnight, so it, like any stamp at exactly 00:00:00, is written as the
    // date alone.
    const QDateTime stamp = value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
    if (stamp.time() == QTime(0, 0))
        return stamp.date().toString(QStringLiteral("yyyy-MM-dd"));
    return stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool isDate(const QVariant& value)
{
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

} // namespace

TableRules exchangeRules(const QString& table, bool storedHeaderDates)
{
    // Tables not named below, such as FigurasP, get rules with only the table name set: not
    // positional, and with no defaults.
    TableRules rules;
    rules.table = table;
    if (table == u"Empresas") {
        rules.positional = true;
    } else if (table == u"Obras") {
        rules.positional = true;
        rules.textColumns = names({"FechaI"});
        rules.zeroWhenNull = names({"DuracionE", "ConsumoT", "FacturaOb", "FacturaOf", "FacturaC", "CertOb", "CertOf",
                                    "CertC", "GruaDe", "Tiempo", "Frentes", "HoraLLegada"});
    } else if (table == u"Lista") {
        rules.positional = true;
        // With storedHeaderDates off, Fecha, Desde and Hasta take the run's date instead of the
        // stored ones.
        if (!storedHeaderDates)
            rules.todayColumns = names({"Fecha", "Desde", "Hasta"});
        rules.spaceWhenNull = names({"Identificacion", "Zona", "Plano"});
        rules.zeroWhenNull = names({"PesoE"});
    } else if (table == u"ListaD") {
        rules.textColumns = names({"Longitud"});
        // Longitud is both a text column and space-when-null, so a null length in this table
        // becomes " ".
        rules.spaceWhenNull = names({"Calidad", "Diametro", "Figura", "NFigura", "Longitud", "Imagen"}) + numbered("T", 1, 15);
        rules.emptyWhenNull = numbered("M", 1, 15);
        rules.zeroWhenNull = numbered("L", 1, 15) + names({"Codigo", "Fabricacion", "Transporte", "LongitudR", "PesoTR"});
    } else if (table == u"DigitaMallas") {
        rules.spaceWhenNull = names({"Numero"});
    } else if (table == u"DigitaDMallas") {
        rules.positional = true;
        // The 26 measures after Cantidad; Fila and Cantidad themselves keep a missing value missing.
        const TableDef* def = Schema::exchangeTable(table);
        for (std::size_t i = 7; i < def->columns.size(); ++i)
            rules.zeroWhenNull.insert(def->columns[i].name);
    } else if (table == u"ContactosObras") {
        rules.positional = true;
    }
    return rules;
}

QVariant exchangeValue(const TableRules& rules, const ColumnDef& column, const QVariant& source, const QDate& today)
{
    const Literal literal = literalOf(rules, column);
    // This is checked before the null test, so a today column takes the date even when the source
    // is null.
    if (literal == Literal::Date)
        return today.toString(QStringLiteral("yyyy-MM-dd"));
    if (source.isNull() || !source.isValid()) {
        // The default sets are checked in this order, so a name in more than one set takes the
        // first match.
        if (rules.spaceWhenNull.contains(column.name))
            return QStringLiteral(" ");
        if (rules.emptyWhenNull.contains(column.name))
            return QStringLiteral("");
        if (rules.zeroWhenNull.contains(column.name))
            return 0;
        // No default: a missing text is written as empty text, as a text
        // literal built from nothing would be; a missing number or date
        // stays missing rather than becoming an invented value.
        if (literal == Literal::Text && column.kind == ColumnKind::Text)
            return QStringLiteral("");
        return QVariant();
    }
    // A date or datetime source written into a number column becomes null; into any other column
    // it takes its dateText form.
    if (isDate(source))
        return literal == Literal::Number ? QVariant() : QVariant(dateText(source));
    // Only non-date sources reach here; a date column not listed as text has its text parsed as a
    // date, and the text is kept as it is when that fails.
    if (column.kind == ColumnKind::Date && !rules.textColumns.contains(column.name)) {
        // A date kept as text in a date column: written as the date it reads as.
        if (const std::optional<QDate> date = dateFromValue(source))
            return date->toString(QStringLiteral("yyyy-MM-dd"));
        return source.toString();
    }
    if (literal == Literal::Text) {
        // A yes/no read from another engine is a number, not "true".
        if (source.typeId() == QMetaType::Bool)
            return source.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
        return source.toString();
    }
    // Text read into a number column keeps only its leading number, through leadingNumber.
    if (source.typeId() == QMetaType::QString)
        return leadingNumber(source.toString());
    if (source.typeId() == QMetaType::Bool)
        return source.toBool() ? -1 : 0;
    // Any other value, such as a number going into a number column, is returned unchanged.
    return source;
}

PassedAsRead passedAsRead(const TableRules& rules, const ColumnDef& column)
{
    const Literal literal = literalOf(rules, column);
    // Texts and Numbers match the branches of exchangeValue that return a non-null value as it
    // came: source.toString() for text in a text column, and the final return for a number in a
    // number column; a change to either function must be made in the other.
    if (literal == Literal::Text && column.kind == ColumnKind::Text)
        return PassedAsRead::Texts;
    if (literal == Literal::Number && column.kind == ColumnKind::Number)
        return PassedAsRead::Numbers;
    return PassedAsRead::None;
}

} // namespace cv
