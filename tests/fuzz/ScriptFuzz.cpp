// libFuzzer target: any line of a scripted session.
#include "forms/ScriptRunner.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    for (const QString& line : text.split(u'\n'))
        (void)cv::ScriptRunner::split(line, &error);
    return 0;
}
