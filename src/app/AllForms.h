#pragma once
namespace cv {
// Makes every window of the program known to the form registry.
void registerAllForms();
}
