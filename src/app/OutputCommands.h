#pragma once
#include "app/CliCommands.h"

namespace cv {

// `bvbs` and `xlsx`: a stored list for the bending machine or as a spreadsheet.
void addOutputCommands(std::vector<CliCommand>& commands);

} // namespace cv
