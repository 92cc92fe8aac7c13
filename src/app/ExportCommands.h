#pragma once
#include "app/CliCommands.h"

namespace cv {
// The export for production on the command line: `export`.
void addExportCommands(std::vector<CliCommand>& commands);
}
