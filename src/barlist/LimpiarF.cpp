#include "barlist/LimpiarF.h"


namespace cv {

LimpiarF::LimpiarF(AppContext& context) : FormModel(QStringLiteral("LimpiarF"), context)
{
    setCaption(QStringLiteral("Limpiar"));
    add(QStringLiteral("Titulo"), ControlKind::Label, QStringLiteral("DESEA CREAR"));
    // Each choice is a plain button with its caption in a label beside it.
    add(QStringLiteral("NuevaCartilla"), ControlKind::Button);
    add(QStringLiteral("TextoNuevaCartilla"), ControlKind::Label, QStringLiteral("NUEVA CARTILLA"));
    add(QStringLiteral("NuevoElemento"), ControlKind::Button);
    add(QStringLiteral("TextoNuevoElemento"), ControlKind::Label, QStringLiteral("NUEVO ELEMENTO"));
    add(QStringLiteral("Cancelar"), ControlKind::Button);
    add(QStringLiteral("TextoCancelar"), ControlKind::Label, QStringLiteral("CANCELAR"));
}

void LimpiarF::onClick(const QString& name)
{
    if (name == u"NuevaCartilla") {
        if (m_newList)
            m_newList();
        close();
    } else if (name == u"NuevoElemento") {
        if (m_newElement && !m_newElement())
            return; // cancelled: the dialog stays open and nothing changed
        close();
    } else if (name == u"Cancelar") {
        close();
    }
}

} // namespace cv
