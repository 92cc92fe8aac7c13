#include "app/AllForms.h"

#include "shell/Startup.h"

namespace cv {

void registerAllForms()
{
    registerShellForms();
}

} // namespace cv
