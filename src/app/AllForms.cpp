/*
 * Registers every window with the form registry by calling each area's registration function in
 * turn; the editor's forms receive the button actions that editorButtons builds, which hand their
 * work to copy, export and report code.
 */
#include "app/AllForms.h"

#include "aids/AidForms.h"
#include "app/EditorButtons.h"
#include "aids/Espirales.h"
#include "barlist/EditorForms.h"
#include "clients/ClientForms.h"
#include "exchange/ImportarE.h"
#include "exchange/PedidosC.h"
#include "reports/ReportForms.h"
#include "shapes/Figuras.h"
#include "shell/Startup.h"

namespace cv {

void registerAllForms()
{
    registerShellForms();
    registerEditorForms(editorButtons());
    registerAidForms();
    registerSpiralForm();
    registerClientForms();
    registerReportForms();
    registerShapeForms();
    registerOrderForms();
    registerTransferForms();
}

} // namespace cv
