#pragma once
// Expansion of the dimension-check message templates.
#include <QString>

namespace cv {

// Replaces, each in a pass of its own and in this order, every "{Barra}" by
// " bar ", every "{Valor Validacion}" by " rule ", every "{Valor Digitado}" by
// " typed ". Text after a token is kept whole, so a template may end a
// sentence right after "{Valor Digitado}".
QString ExpandMessage(const QString& templateText, const QString& barText, const QString& typedValue,
                      const QString& ruleValue);

} // namespace cv
