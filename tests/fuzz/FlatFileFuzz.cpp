// libFuzzer target: any flat text file read as rows of fields (the seed data
// and the files users bring), and the key-text rules applied to each field.
#include "data/Csv.h"
#include "data/UserText.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QStringList& row : cv::parseCsv(text)) {
        for (const QString& field : row) {
            const QString cut = cv::leftVisible(cv::oneLineText(field), 20);
            if (!cut.isValidUtf16() || cv::visibleLength(cut) > 20)
                __builtin_trap();
        }
        (void)cv::csvLine(row);
    }
    return 0;
}
