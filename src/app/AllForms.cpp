#include "app/AllForms.h"

#include "aids/AidForms.h"
#include "shell/Startup.h"

namespace cv {

void registerAllForms()
{
    registerShellForms();
    registerAidForms();
}

} // namespace cv
