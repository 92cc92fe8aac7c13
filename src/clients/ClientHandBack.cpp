/*
 * Copies a client form's hand-back into another form's boxes, looked up by name so that any form
 * holding them can receive it.
 */
#include "clients/ClientHandBack.h"

#include "forms/FormModel.h"

namespace cv {

void applyClientHandBack(FormModel& editor, const ClientHandBack& handBack)
{
    const auto addWhenMissing = [&](const QString& box, const QString& entry) {
        if (!editor.has(box))
            return;
        Control& control = editor.control(box);
        // The entry joins only when the box's current text is missing from its list and the entry
        // is neither empty nor already listed, so repeats and blanks never pile up.
        if (!control.items().contains(control.text()) && !entry.isEmpty() && !control.items().contains(entry))
            control.addItem(entry);
    };
    addWhenMissing(QStringLiteral("FCliente"), handBack.clientName);
    addWhenMissing(QStringLiteral("FObra"), handBack.siteName);
    // Texts are set after the lists grow, so the new name is already an item when FCliente shows
    // it.
    if (editor.has(QStringLiteral("FCliente")))
        editor.control(QStringLiteral("FCliente")).setText(handBack.clientName);
    if (editor.has(QStringLiteral("FCCliente")))
        editor.control(QStringLiteral("FCCliente")).setText(handBack.clientCode);
}

} // namespace cv
