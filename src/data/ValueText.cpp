/*
 * Reads numbers and dates from typed or stored values and writes numbers as text, always with a
 * period as decimal point whatever the locale.
 */
#include "data/ValueText.h"

#include "data/DecimalText.h"

#include <QDateTime>
#include <cmath>

namespace cv {

double leadingNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    // start is taken after the blanks but before the sign, so the sign is kept and the blanks are
    // not passed to the parsers.
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    // Only ASCII digits count; a digit of another script ends the number.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) { ++i; ++digits; }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) { ++i; ++digits; }
    }
    // No digit before or after the point: "-", "." and "abc" read as 0, while ".5" reads as 0.5.
    if (digits == 0)
        return 0.0;
    int end = i;
    // An exponent only counts when digits follow it ("1e3" is 1000, "1e" is 1).
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        int expDigits = 0;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) { ++j; ++expDigits; }
        if (expDigits > 0)
            end = j;
    }
    const QStringView number = QStringView(text).mid(start, end - start);
    if (const auto plain = plainDecimal(number))
        return *plain;
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A text that cannot be read or is out of range, such as "1e999", reads as 0.
    if (!ok || !std::isfinite(value))
        return 0.0;
    return value;
}

QString numberText(double value)
{
    // Zero, negative zero included, is written "0".
    if (value == 0.0)
        return QStringLiteral("0");
    if (auto quick = shortGeneralText(value))
        return *quick;
    // Fifteen significant digits hide binary noise: 0.1+0.2 is written 0.3.
    return QString::number(value, 'g', 15);
}

std::optional<QDate> dateFromValue(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? std::optional<QDate>(value.toDate()) : std::nullopt;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().isValid() ? std::optional<QDate>(value.toDateTime().date()) : std::nullopt;
    const QString text = value.toString().trimmed();
    // Formats are tried in this order; a text with a time part falls through to the ISO date-time
    // read.
    for (const char* format : {"yyyy-MM-dd", "d/M/yyyy", "yyyy/M/d"}) {
        const QDate date = QDate::fromString(text, QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    const QDateTime stamp = QDateTime::fromString(text, Qt::ISODate);
    if (stamp.isValid())
        return stamp.date();
    return std::nullopt;
}

bool isEmptyValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return true;
    // Only an empty text counts as empty: a text of spaces or a number 0 does not.
    if (value.typeId() == QMetaType::QString)
        return value.toString().isEmpty();
    return false;
}

} // namespace cv
