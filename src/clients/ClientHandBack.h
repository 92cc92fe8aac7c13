#pragma once
// What the client form hands back to the window that opened it. The opener
// sets the caller marker before opening the form ("Listas" for the bar list
// editor, empty otherwise); when the form closes with the marker "Listas" it
// gives the editor the chosen client and site.
#include <QString>

namespace cv {

class FormModel;

struct ClientHandBack {
    QString callerMarker; // as the form found it when closing
    QString clientCode;   // Cod
    QString clientName;   // Nom
    QString siteName;     // FNombreO
    QString siteCode;     // FConsecutivo
};

// The bar list editor implements this to take the client back; the client
// form calls it while closing with the marker "Listas".
class ClientFormOpener {
public:
    virtual ~ClientFormOpener() = default;
    virtual void takeClientHandBack(const ClientHandBack& handBack) = 0;
};

// The hand-back on the editor's boxes by their names: the client name joins
// the list of `FCliente` when the text FCliente shows is not in that list,
// the site name joins the list of `FObra` likewise, then FCliente shows the
// client name and `FCCliente` the code. Boxes the window lacks are skipped.
// Events are not run: the editor reacts to the new code itself.
void applyClientHandBack(FormModel& editor, const ClientHandBack& handBack);

} // namespace cv
