#include "app/AllForms.h"

#include "aids/AidForms.h"
#include "barlist/Form3.h"
#include "clients/ClientForms.h"
#include "reports/ReportForms.h"
#include "shell/Startup.h"

namespace cv {

void registerAllForms()
{
    registerShellForms();
    registerEditorForms();
    registerAidForms();
    registerClientForms();
    registerReportForms();
}

} // namespace cv
