#include "app/AllForms.h"

#include "clients/ClientForms.h"
#include "shell/Startup.h"

namespace cv {

void registerAllForms()
{
    registerShellForms();
    registerClientForms();
}

} // namespace cv
