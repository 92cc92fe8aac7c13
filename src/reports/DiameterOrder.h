#pragma once
// Diameters in the order a steel schedule lists them: bar numbers by size
// (No. 2 ... No. 10), then wire sizes in millimetres by size, then anything
// else by its text. Sorting them as text put bar 10 before bar 2.
#include <QString>

namespace cv {

bool diameterBefore(const QString& a, const QString& b);

} // namespace cv
