#include "exchange/ExchangeFileName.h"

namespace cv {

QString ExchangeFileName(const ExportNames& names)
{
    QString joined = names.client + names.site + names.list;
    if (names.sectorVisible)
        joined += names.sector;
    QString name;
    for (const QChar c : joined) {
        // Every character beyond ASCII has a code of 128 or more in the
        // system code page, so only these ASCII ranges survive.
        const char16_t code = c.unicode();
        if ((code >= 48 && code <= 57) || (code >= 65 && code <= 122))
            name += c;
    }
    return name;
}

} // namespace cv
