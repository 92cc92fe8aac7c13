#pragma once
#include "app/CliCommands.h"

namespace cv {
// Reports to PDF on the command line: `report`.
void addReportCommands(std::vector<CliCommand>& commands);
}
