#include "app/AllForms.h"

#include "barlist/Form3.h"
#include "shell/Startup.h"

namespace cv {

void registerAllForms()
{
    registerShellForms();
    registerEditorForms();
}

} // namespace cv
