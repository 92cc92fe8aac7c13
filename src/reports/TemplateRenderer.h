#pragma once
// Fills a Mustache HTML template with report data: {{name}} writes a value
// as text (HTML escaped, so a name typed with < or & prints as typed),
// {{#section}}...{{/section}} repeats over a list or shows when true,
// {{^section}} when empty or false.
#include <QString>
#include <QVariantMap>
#include <stdexcept>

namespace cv {

class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Throws TemplateError when the template is malformed.
QString renderTemplate(const QString& templateText, const QVariantMap& data);

} // namespace cv
