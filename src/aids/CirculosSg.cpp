/*
 * Builds the circular stirrup question from two fixed texts and one button per answer; a click on
 * an answer button stores that answer's code in the shared context and closes the window.
 */
#include "aids/CirculosSg.h"

#include "forms/WindowHost.h"

namespace cv {

namespace {
// The constructor adds its buttons from this table and onClick matches clicks against it, so the
// two stay in step.
const struct {
    const char* button;
    const char* caption;
    const char* code;
} answers[] = {
    {"Ganchos135", "Ganchos 135°", "804"},
    {"Ganchos180", "Ganchos 180°", "803"},
    {"SinGanchos", "Sin Ganchos", "802"},
};
} // namespace

CirculosSg::CirculosSg(AppContext& context) : FormModel(QStringLiteral("CirculosSg"), context)
{
    setCaption(QString());
    add(QStringLiteral("Label1"), ControlKind::Label,
        QStringLiteral("En zonas de riesgo sísmico el código NSR-10 no permite el uso de estribos sin ganchos ."));
    add(QStringLiteral("Label2"), ControlKind::Label, QStringLiteral("Desea cambiar por el estribo con ganchos a"));
    for (const auto& a : answers)
        add(QString::fromLatin1(a.button), ControlKind::Button, QString::fromUtf8(a.caption));
}

void CirculosSg::onClick(const QString& name)
{
    // A click on any other control leaves the code unchanged and the window open.
    for (const auto& a : answers) {
        if (name == QLatin1String(a.button)) {
            context().circularStirrupCode = QString::fromLatin1(a.code);
            close();
            return;
        }
    }
}

} // namespace cv
