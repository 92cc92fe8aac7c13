/*
 * Shows the concrete cover tables as one label each, with the tab caption above the table text,
 * then the note; the single button Cerrar closes the window and nothing is computed.
 */
#include "aids/ConcretoV.h"

#include "aids/ReferenceSheets.h"

namespace cv {

ConcretoV::ConcretoV(AppContext& context) : FormModel(QStringLiteral("ConcretoV"), context)
{
    setCaption(QStringLiteral("Recubrimiento Mínimo del Refuerzo"));
    for (const CoverTable& table : concreteCoverTables())
        add(table.name, ControlKind::Label, table.tab + u'\n' + coverTableText(table));
    add(QStringLiteral("Nota"), ControlKind::Label,
        QString::fromUtf8(CoverNoteTitle) + u'\n' + QString::fromUtf8(CoverNote));
    add(QStringLiteral("Cerrar"), ControlKind::Button, QStringLiteral("Cerrar"));
}

void ConcretoV::onClick(const QString& name)
{
    if (name == u"Cerrar")
        close();
}

} // namespace cv
