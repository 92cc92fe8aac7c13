#pragma once
#include "app/CliCommands.h"

namespace cv {
// The imports of exchange files and other databases on the command line: `import`.
void addImportCommands(std::vector<CliCommand>& commands);
}
