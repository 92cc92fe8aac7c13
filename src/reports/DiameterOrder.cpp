/*
 * Orders diameter texts by group (plain numbers, then "<n>mm", then anything else), then by value,
 * then by text.
 */
#include "reports/DiameterOrder.h"

#include <tuple>

namespace cv {

namespace {

// Tuples compare element by element, so "2" becomes {0,2} and sorts before "10" at {0,10}, and
// "6mm" becomes {1,6} and sorts after both.
std::tuple<int, double, QString> rank(const QString& diameter)
{
    const QString text = diameter.trimmed();
    bool number = false;
    const double bar = text.toDouble(&number);
    if (number)
        return {0, bar, text};
    if (text.endsWith(QStringLiteral("mm"), Qt::CaseInsensitive)) {
        const double mm = text.chopped(2).trimmed().toDouble(&number);
        if (number)
            return {1, mm, text};
    }
    return {2, 0, text};
}

} // namespace

bool diameterBefore(const QString& a, const QString& b)
{
    return rank(a) < rank(b);
}

} // namespace cv
