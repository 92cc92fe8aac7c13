// libFuzzer target: any text typed into a grid cell as a formula.
#include "grid/Formula.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)cv::compileFormula(text);
    (void)cv::formulaBody(text);
    (void)cv::moveFormulaRows(text, int(size % 7) + 1, int(size % 3) - 1);
    return 0;
}
