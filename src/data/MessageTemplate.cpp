/*
 * Fills dimension-check message templates, one pass per token, padding each inserted value with a
 * space on both sides.
 */
#include "data/MessageTemplate.h"

namespace cv {

namespace {
// One pass: every occurrence of `token` becomes `replacement`.
QString replacePass(const QString& text, const QString& token, const QString& replacement)
{
    QString collected;
    QString rest = text;
    // Searching only what follows the last match keeps a replacement from being rescanned in the
    // same pass; "a{Barra}b" with bar "X" gives "a X b".
    for (int at = rest.indexOf(token); at >= 0; at = rest.indexOf(token)) {
        collected += rest.left(at) + replacement;
        rest = rest.mid(at + token.size());
    }
    return collected + rest;
}
} // namespace

QString ExpandMessage(const QString& templateText, const QString& barText, const QString& typedValue,
                      const QString& ruleValue)
{
    QString text = replacePass(templateText, QStringLiteral("{Barra}"), u' ' + barText + u' ');
    text = replacePass(text, QStringLiteral("{Valor Validacion}"), u' ' + ruleValue + u' ');
    text = replacePass(text, QStringLiteral("{Valor Digitado}"), u' ' + typedValue + u' ');
    return text;
}

} // namespace cv
