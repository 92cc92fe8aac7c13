/*
 * Keeps a condition as a list of terms and renders it two ways from the same list: placeholders
 * with their values collected in term order, or literals. Raw fragments appear in both renderings
 * and bind nothing.
 */
#include "data/Where.h"

#include "data/ValueText.h"

#include <QDate>

namespace cv {

Where& Where::add(const QString& field, const QString& op, const QVariant& value)
{
    m_terms.push_back(Term{field, op, value});
    return *this;
}

Where& Where::startsWith(const QString& field, const QString& prefix)
{
    QString escaped = prefix;
    // Backslash is escaped first so the escapes added for % and _ are not escaped again: "5%_a"
    // becomes "5\%\_a%".
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    Term term{field, QStringLiteral(" Like "), escaped + u'%'};
    term.isLike = true;
    m_terms.push_back(term);
    return *this;
}

Where& Where::raw(const QString& fragment)
{
    Term term;
    term.field = fragment;
    term.isRaw = true;
    m_terms.push_back(term);
    return *this;
}

QString Where::sql() const
{
    QString out;
    for (const Term& term : m_terms) {
        // The first term opens with Where, and each later one joins with And.
        out += out.isEmpty() ? QStringLiteral(" Where ") : QStringLiteral(" And ");
        if (term.isRaw)
            out += term.field;
        else if (term.isLike)
            out += term.field + term.op + QStringLiteral("? Escape '\\'");
        else
            out += term.field + term.op + u'?';
    }
    return out;
}

QVariantList Where::values() const
{
    QVariantList values;
    for (const Term& term : m_terms)
        if (!term.isRaw)
            values << term.value;
    return values;
}

QString Where::text() const
{
    QString out;
    for (const Term& term : m_terms) {
        out += out.isEmpty() ? QStringLiteral(" Where ") : QStringLiteral(" And ");
        if (term.isRaw)
            out += term.field;
        else
            out += term.field + term.op + sqlLiteral(term.value);
    }
    return out;
}

QString sqlLiteral(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("Null");
    // Numeric types go through numberText and QDate goes between # signs; every other type,
    // strings and date-times included, is quoted text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QDate:
        return u'#' + value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + u'#';
    default: {
        QString text = value.toString();
        text.replace(u'\'', QStringLiteral("''"));
        return u'\'' + text + u'\'';
    }
    }
}

} // namespace cv
