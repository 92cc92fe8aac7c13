#pragma once
#include "app/CliCommands.h"

namespace cv {
// Copying and renaming lists and elements on the command line: `copy-list`, `copy-element`.
void addCopyCommands(std::vector<CliCommand>& commands);
}
