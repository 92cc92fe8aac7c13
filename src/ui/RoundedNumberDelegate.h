#pragma once
// A Sheet column of quantities and weights: numbers are shown with at most
// two decimals (0.395 as 0.4, 12.5 as 12.5), while the cell keeps its full
// value for the formulas and the database. Other text is shown as it is.
#include "ui/SheetDelegates.h"

namespace cv {

class RoundedNumberDelegate : public SheetItemDelegate {
    Q_OBJECT
public:
    using SheetItemDelegate::SheetItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

} // namespace cv
