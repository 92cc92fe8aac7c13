#pragma once
// A condition built from fields and values, never by pasting values into SQL:
//   Where().eq("Cliente", client).eq("Obra", site)
// executes as " Where Cliente=? And Obra=?" with the values bound, and renders
// as " Where Cliente='C01' And Obra='2'" for logs and tests.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace cv {

class Where {
public:
    Where& eq(const QString& field, const QVariant& value) { return add(field, QStringLiteral("="), value); }
    Where& ne(const QString& field, const QVariant& value) { return add(field, QStringLiteral("<>"), value); }
    Where& lt(const QString& field, const QVariant& value) { return add(field, QStringLiteral("<"), value); }
    Where& gt(const QString& field, const QVariant& value) { return add(field, QStringLiteral(">"), value); }
    // Field begins with the given text; '%' and '_' typed by the user match themselves.
    Where& startsWith(const QString& field, const QString& prefix);
    // A fixed fragment written by the program itself (no user value in it).
    Where& raw(const QString& fragment);

    bool isEmpty() const { return m_terms.empty(); }
    // " Where a=? And b=?" (or empty) and the values to bind, in order.
    QString sql() const;
    QVariantList values() const;
    // The same condition with its values written as literals.
    QString text() const;

private:
    struct Term {
        QString field;
        QString op;
        QVariant value;
        bool isRaw = false;
        bool isLike = false;
    };
    Where& add(const QString& field, const QString& op, const QVariant& value);
    std::vector<Term> m_terms;
};

// A value written as an SQL literal: texts between apostrophes with inner
// apostrophes doubled, numbers with a period, dates between # signs, Null.
QString sqlLiteral(const QVariant& value);

} // namespace cv
