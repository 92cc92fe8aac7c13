#pragma once
// Conversions between typed text and the numbers and dates written to the database.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace cv {

// Reads a number from the start of a text the way a typed value is read:
// leading blanks skipped, an optional sign, digits with a period as decimal
// point and an optional exponent; anything after that is ignored and a text
// that does not start with a number reads as 0 ("12.50" 12.5, "1,5" 1, "abc" 0).
double leadingNumber(const QString& text);

// Writes a number with a period as decimal point, no thousands separator and
// at most 15 significant digits (12.5, 3, 0.994).
QString numberText(double value);

// A date from a QDate/QDateTime value or from a text in one of the usual forms
// (yyyy-mm-dd, dd/mm/yyyy, yyyy/mm/dd); empty when it cannot be read.
std::optional<QDate> dateFromValue(const QVariant& value);

// True when a value counts as empty: null, or a text that is empty.
bool isEmptyValue(const QVariant& value);

} // namespace cv
