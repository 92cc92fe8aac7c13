/*
 * Converts a report's QVariant tree into Mustache data and renders the template with it. Maps
 * become objects, lists become lists, booleans stay booleans so sections can test them, and every
 * other value becomes its text.
 */
#include "reports/TemplateRenderer.h"

#include <kainjow/mustache.hpp>

namespace cv {

namespace {
namespace mu = kainjow::mustache;

mu::data toMustache(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        mu::data object{mu::data::type::object};
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object.set(it.key().toStdString(), toMustache(it.value()));
        return object;
    }
    case QMetaType::QVariantList: {
        mu::data list{mu::data::type::list};
        for (const QVariant& item : value.toList())
            list.push_back(toMustache(item));
        return list;
    }
    case QMetaType::Bool:
        return mu::data{value.toBool()};
    default:
        // Numbers and dates reach the template as their toString text, e.g. a double 12.5 as
        // "12.5".
        return mu::data{value.toString().toStdString()};
    }
}
} // namespace

QString renderTemplate(const QString& templateText, const QVariantMap& data)
{
    mu::mustache tmpl{templateText.toStdString()};
    if (!tmpl.is_valid())
        throw TemplateError(QStringLiteral("Plantilla de informe no válida: ") + QString::fromStdString(tmpl.error_message()));
    const std::string html = tmpl.render(toMustache(data));
    // Validity is checked again after rendering, so an error recorded while rendering also raises
    // TemplateError instead of returning partial HTML.
    if (!tmpl.is_valid())
        throw TemplateError(QStringLiteral("Plantilla de informe no válida: ") + QString::fromStdString(tmpl.error_message()));
    return QString::fromStdString(html);
}

} // namespace cv
