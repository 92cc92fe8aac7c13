/*
 * Rounds numeric cell text to two decimals for display; text that isn't a finite number keeps the
 * base delegate's display.
 */
#include "ui/RoundedNumberDelegate.h"

#include "data/ValueText.h"

#include <cmath>

namespace cv {

QString RoundedNumberDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    bool isNumber = false;
    const QString text = value.toString();
    const double number = text.trimmed().toDouble(&isNumber); // cells hold numbers with a period
    if (!isNumber || !std::isfinite(number))
        return SheetItemDelegate::displayText(value, locale);
    // 2.3456 gives 234.56, rounded to 235, shown as 2.35.
    return numberText(std::round(number * 100) / 100);
}

} // namespace cv
