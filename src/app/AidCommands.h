#pragma once
#include "app/CliCommands.h"

namespace cv {
// The engineering aids on the command line: `stirrups` and `laps`.
void addAidCommands(std::vector<CliCommand>& commands);
}
