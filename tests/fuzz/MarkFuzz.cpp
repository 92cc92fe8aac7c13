// libFuzzer target: any text typed as a bar mark.
#include "barlist/Marks.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)cv::PartirMarca(text, 1);
    (void)cv::PartirMarca(text, 100);
    (void)cv::isNumberedMark(text, text.left(int(size % 5)));
    return 0;
}
