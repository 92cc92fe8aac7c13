/*
 * Collects typed fields for an insert or update, converting each value as it is added. It then
 * renders one statement from them, either with placeholders and bound values (execute) or with
 * literals (text). Each field remembers its mode, so one builder can hold insert and update fields
 * and each rendering takes only its own.
 */
#include "data/Statement.h"

#include "data/Database.h"
#include "data/ValueText.h"

namespace cv {

void Statement::reset()
{
    // Both the fields and the stored condition are cleared, so a reused builder carries nothing
    // into the next statement.
    m_fields.clear();
    m_where = Where();
}

void Statement::addField(const QString& name, const QVariant& value, FieldKind kind, StatementMode mode)
{
    // Delete takes no fields, so any mode but insert or update adds nothing.
    if (mode != StatementMode::Insert && mode != StatementMode::Update)
        return;
    if (kind != FieldKind::Text && kind != FieldKind::Number && kind != FieldKind::Date)
        return;
    const bool empty = isEmptyValue(value);
    // An empty insert value is left out so the column takes its default; an empty update value is
    // kept and written below as '' or Null.
    if (mode == StatementMode::Insert && empty)
        return;

    // The value starts null, which renders as Null; original keeps the value's own text for the
    // bad-date message.
    Field field{name, kind, mode, {}, false, value.toString()};
    switch (kind) {
    case FieldKind::Text:
        // An empty text is written as '' (never as Null) in an update.
        field.value = empty ? QStringLiteral("") : value.toString();
        break;
    case FieldKind::Number:
        if (!empty) {
            const bool numeric = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int
                || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Float
                || value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong;
            // Numeric types pass through as doubles; anything else is read from the start of its
            // text, so "12.50 kg" becomes 12.5.
            field.value = numeric ? value.toDouble() : leadingNumber(value.toString());
        }
        break;
    case FieldKind::Date:
        if (!empty) {
            // An unreadable date leaves the value null and marks the field, and execute refuses
            // the statement before any SQL is built.
            if (const auto date = dateFromValue(value))
                field.value = date->toString(QStringLiteral("yyyy-MM-dd"));
            else
                field.badDate = true;
        }
        break;
    }
    m_fields.push_back(field);
}

int Statement::fieldCount(StatementMode mode) const
{
    int count = 0;
    for (const Field& field : m_fields)
        count += field.mode == mode;
    return count;
}

QString Statement::sql(const QString& table, StatementMode mode, const Where& condition, QVariantList* binds) const
{
    // `binds` null: render literals; otherwise placeholders and collect values.
    auto literal = [](const Field& field) -> QString {
        if (field.value.isNull())
            return QStringLiteral("Null");
        switch (field.kind) {
        case FieldKind::Number:
            return numberText(field.value.toDouble());
        case FieldKind::Date:
            return u'#' + field.value.toString() + u'#';
        case FieldKind::Text:
            break;
        }
        QString text = field.value.toString();
        // Inner apostrophes are doubled, so it's becomes 'it''s'.
        text.replace(u'\'', QStringLiteral("''"));
        return u'\'' + text + u'\'';
    };

    switch (mode) {
    case StatementMode::Insert: {
        QString names, values;
        for (const Field& field : m_fields) {
            if (field.mode != StatementMode::Insert)
                continue;
            names += field.name + u',';
            if (binds) {
                values += QStringLiteral("?,");
                *binds << field.value;
            } else {
                values += literal(field) + u',';
            }
        }
        // Drops the trailing comma after the last field.
        names.chop(1);
        values.chop(1);
        return QStringLiteral("Insert Into ") + table + QStringLiteral(" (") + names + QStringLiteral(") Values (")
            + values + u')';
    }
    case StatementMode::Update: {
        QString set;
        for (const Field& field : m_fields) {
            if (field.mode != StatementMode::Update)
                continue;
            // A null number or date is written as a literal Null in both renderings and adds no
            // bind, so the bound values stay in step with the placeholders.
            if (field.value.isNull() && field.kind != FieldKind::Text) {
                set += field.name + QStringLiteral("= Null ,");
            } else if (binds) {
                set += field.name + QStringLiteral("=?,");
                *binds << field.value;
            } else {
                set += field.name + u'=' + literal(field) + u',';
            }
        }
        set.chop(1);
        // Condition values go after the Set values because the condition's placeholders follow the
        // Set list.
        if (binds) {
            *binds << condition.values();
            return QStringLiteral("Update ") + table + QStringLiteral(" Set ") + set + condition.sql();
        }
        return QStringLiteral("Update ") + table + QStringLiteral(" Set ") + set + condition.text();
    }
    case StatementMode::Delete:
        if (binds) {
            *binds << condition.values();
            return QStringLiteral("Delete From ") + table + condition.sql();
        }
        return QStringLiteral("Delete From ") + table + condition.text();
    }
    return {};
}

QString Statement::text(const QString& table, StatementMode mode, const Where& condition) const
{
    return sql(table, mode, condition, nullptr);
}

void Statement::execute(const Database& db, const QString& table, StatementMode mode, const Where& condition) const
{
    if (mode != StatementMode::Insert && mode != StatementMode::Update && mode != StatementMode::Delete)
        return;
    // Only fields of the running mode are checked, so a bad date among update fields does not stop
    // an insert.
    if (mode != StatementMode::Delete) {
        for (const Field& field : m_fields)
            if (field.mode == mode && field.badDate)
                throw DbError(QStringLiteral("El valor \"%1\" del campo %2 no es una fecha válida").arg(field.original, field.name),
                              QStringLiteral("13"));
    }
    QVariantList binds;
    const QString statement = sql(table, mode, condition, &binds);
    db.exec(statement, binds);
}

} // namespace cv
