/*
 * Fills the standard hook window with the two outer tab captions and, for each hook table, one
 * label with its group, tab and table text and a second label with its picture's annotations
 * joined by commas; only Cerrar acts.
 */
#include "aids/GanchoS.h"

#include "aids/ReferenceSheets.h"

namespace cv {

GanchoS::GanchoS(AppContext& context) : FormModel(QStringLiteral("GanchoS"), context)
{
    setCaption(QStringLiteral("Gancho Estandar"));
    add(QStringLiteral("TabPrincipal"), ControlKind::Label, QStringLiteral("REFUERZO PRINCIPAL"));
    add(QStringLiteral("TabEstribos"), ControlKind::Label, QStringLiteral("ESTRIBOS"));
    for (const HookTable& table : standardHookTables()) {
        add(table.name, ControlKind::Label, table.group + QStringLiteral(" - ") + table.tab + u'\n' + hookTableText(table));
        add(table.name + QStringLiteral("Figura"), ControlKind::Label, table.annotations.join(QStringLiteral(", ")));
    }
    add(QStringLiteral("Cerrar"), ControlKind::Button, QStringLiteral("Cerrar"));
}

void GanchoS::onClick(const QString& name)
{
    if (name == u"Cerrar")
        close();
}

} // namespace cv
