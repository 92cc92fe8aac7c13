#pragma once
// The statement builder: a write is assembled field by field (`ResetStatement`,
// `AddField`, `ExecuteStatement`) and always executed with bound values, so a
// value typed by a user can never change what the statement does. The same
// statement can be rendered as text with literals for logs and tests.
//
// Rules kept from the program's history:
//  - insert: empty or null values are left out (the column takes its default);
//  - update: an empty number or date is written "= Null", an empty text "=''";
//  - numbers are read from the start of their text with a period as decimal
//    point ("12.50" 12.5, "abc" 0, "1,5" 1); dates are written yyyy-mm-dd.
#include "data/Where.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace cv {

class Database;

enum class FieldKind { Text = 1, Number = 2, Date = 3 };
enum class StatementMode { Insert = 1, Update = 2, Delete = 3 };

class Statement {
public:
    // ResetStatement: forgets every field and the update condition.
    void reset();
    // AddField: appends one field in the given mode; kinds and modes outside
    // the known ones append nothing.
    void addField(const QString& name, const QVariant& value, FieldKind kind, StatementMode mode);
    // The condition of an update (`WhereText`).
    Where& where() { return m_where; }
    const Where& where() const { return m_where; }

    // ExecuteStatement: runs the statement on `db`; throws DbError on failure.
    // Insert ignores the condition; delete takes its own.
    void execute(const Database& db, const QString& table, StatementMode mode, const Where& condition) const;
    void execute(const Database& db, const QString& table, StatementMode mode) const { execute(db, table, mode, m_where); }

    // The statement as text with its values written as literals.
    QString text(const QString& table, StatementMode mode, const Where& condition) const;
    QString text(const QString& table, StatementMode mode) const { return text(table, mode, m_where); }

    int fieldCount(StatementMode mode) const;

private:
    struct Field {
        QString name;
        FieldKind kind;
        StatementMode mode;
        QVariant value;      // converted: text, double, yyyy-mm-dd text, or null for "= Null"
        bool badDate = false; // a non-empty value that is not a date
        QString original;
    };
    QString sql(const QString& table, StatementMode mode, const Where& condition, QVariantList* binds) const;

    std::vector<Field> m_fields;
    Where m_where;
};

} // namespace cv
