#include "barlist/LimpiarF.h"

#include "barlist/Form3.h"

namespace cv {

LimpiarF::LimpiarF(AppContext& context) : FormModel(QStringLiteral("LimpiarF"), context)
{
    setCaption(QStringLiteral("Limpiar"));
    add(QStringLiteral("Titulo"), ControlKind::Label, QStringLiteral("DESEA CREAR"));
    add(QStringLiteral("NuevaCartilla"), ControlKind::Button, QStringLiteral("NUEVA CARTILLA"));
    add(QStringLiteral("NuevoElemento"), ControlKind::Button, QStringLiteral("NUEVO ELEMENTO"));
    add(QStringLiteral("Cancelar"), ControlKind::Button, QStringLiteral("CANCELAR"));
}

void LimpiarF::onClick(const QString& name)
{
    if (name == u"NuevaCartilla") {
        if (m_editor)
            m_editor->resetForNewList();
        close();
    } else if (name == u"NuevoElemento") {
        if (m_editor && !m_editor->resetForNewElement())
            return; // cancelled: the dialog stays open and nothing changed
        close();
    } else if (name == u"Cancelar") {
        close();
    }
}

} // namespace cv
