/*
 * Builds cell values and the text they show. Numbers are stored without negative zero, a text is
 * read once for the number it stands for, and a number's text is written on its first read and
 * kept. formatNumber writes up to 15 significant digits in fixed notation. formattedNumber gives
 * the number that text reads back as, without writing it where a quick check allows.
 */
#include "grid/CellValue.h"

#include "grid/CellAddress.h"
#include "data/DecimalText.h"

#include <cmath>

namespace cv {

QString errorText(CellError error)
{
    switch (error) {
    case CellError::Syntax: return QStringLiteral("#ERROR");
    case CellError::Name: return QStringLiteral("#NAME?");
    case CellError::Reference: return QStringLiteral("#REF!");
    case CellError::DivByZero: return QStringLiteral("#DIV/0!");
    case CellError::Value: return QStringLiteral("#VALUE!");
    case CellError::Circular: return QStringLiteral("#CIRC!");
    case CellError::Number: return QStringLiteral("#NUM!");
    }
    return QStringLiteral("#ERROR");
}

CellValue CellValue::number(double value)
{
    // A non-finite result becomes #NUM! rather than a number.
    if (!std::isfinite(value))
        return error(CellError::Number);
    CellValue v;
    v.m_kind = Kind::Number;
    // -0.0 compares equal to 0.0, so a negative zero is stored as +0.0.
    v.m_number = value == 0.0 ? 0.0 : value; // no negative zero
    return v;
}

CellValue CellValue::text(const QString& text)
{
    CellValue v;
    // An empty text gives an Empty value, not a Text one; otherwise m_number holds the number only
    // when readNumber accepts the text.
    if (text.isEmpty())
        return v;
    v.m_kind = Kind::Text;
    v.m_text = text;
    v.m_numeric = readNumber(text, &v.m_number);
    return v;
}

CellValue CellValue::text(const QString& text, const CellValue& like)
{
    // Only the very same shared data is reused: an equal text held in other storage is read again.
    if (like.m_kind == Kind::Text && like.m_text.constData() == text.constData() && like.m_text.size() == text.size()
        && !text.isEmpty())
        return like;
    return CellValue::text(text);
}

CellValue CellValue::error(CellError error)
{
    CellValue v;
    v.m_kind = Kind::Error;
    v.m_error = error;
    return v;
}

const QString& CellValue::writtenText() const
{
    if (m_kind == Kind::Error) {
        // The texts are listed in the order of the enum, so the error's value indexes them.
        static const QString texts[] = {errorText(CellError::Syntax),    errorText(CellError::Name),
                                        errorText(CellError::Reference), errorText(CellError::DivByZero),
                                        errorText(CellError::Value),     errorText(CellError::Circular),
                                        errorText(CellError::Number)};
        return texts[int(m_error)];
    }
    // A number's text is written once, on its first read: a cell is read far
    // more often than it changes. (Texts never come here.)
    if (m_kind == Kind::Number) {
        // A null text, rather than an empty one, marks a number whose text is not yet written;
        // m_text is mutable so this const read can keep it.
        if (m_text.isNull())
            m_text = formatNumber(m_number);
        return m_text;
    }
    static const QString empty;
    return empty;
}

std::optional<double> CellValue::numberAsShown() const
{
    if (m_kind != Kind::Number)
        return std::nullopt;
    return formattedNumber(m_number);
}

bool operator==(const CellValue& a, const CellValue& b)
{
    if (a.m_kind != b.m_kind)
        return false;
    switch (a.m_kind) {
    case CellValue::Kind::Empty: return true;
    case CellValue::Kind::Number: return a.m_number == b.m_number;
    // Texts compare by characters, so "12" and " 12" differ even though both read as 12.
    case CellValue::Kind::Text: return a.m_text == b.m_text;
    case CellValue::Kind::Error: return a.m_error == b.m_error;
    }
    return false;
}

namespace {
// 15 significant digits in fixed notation, so sums like 0.1 + 0.2 read 0.3.
int shownDecimals(double magnitude)
{
    // The count of whole-number digits sets the decimals: 123.4 has floor(log10) = 2, so 3 digits
    // and 12 decimals, and anything below 1 gets all 15.
    const int integerDigits = magnitude >= 1.0 ? int(std::floor(std::log10(magnitude))) + 1 : 0;
    return std::max(0, 15 - integerDigits);
}
} // namespace

std::optional<double> formattedNumber(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0.0)
        return 0.0;
    const double magnitude = std::fabs(value);
    // From 1e15 up, formatNumber writes in 'g' form, which this does not work out.
    if (magnitude >= 1e15)
        return std::nullopt;
    const int decimals = shownDecimals(magnitude);
    if (!fixedTextIsQuick(value, decimals))
        return std::nullopt;
    // A whole number is written as its digits and reads back as itself.
    if (value == std::trunc(value))
        return value; // written as its whole digits
    // Written as these steps of the last decimal, which read back as their
    // quotient by the power of ten: both exact, so one rounding, as reading gives.
    const auto steps = detail::roundedSteps(value, decimals);
    if (!steps || *steps == 0)
        return std::nullopt; // "-0" and near half a step are left to the text
    // For example, 0.30000000000000004 with 15 decimals is 300000000000000 steps, which read back
    // as 0.3; the sign is taken from the value.
    return std::copysign(std::fabs(*steps) / detail::powersOfTen[decimals], value);
}

QString formatNumber(double value)
{
    if (!std::isfinite(value))
        return errorText(CellError::Number);
    if (value == 0.0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15)
        return QString::number(value, 'g', 15);
    const int decimals = shownDecimals(magnitude);
    if (auto quick = shortFixedText(value, decimals))
        return *quick;
    QString text = QString::number(value, 'f', decimals);
    // Trailing zeros are cut only after a point, so "100" keeps its zeros while "12.5000000000000"
    // becomes "12.5".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative number that rounds to nothing would be written "-0".
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

bool readNumber(const QString& text, double* value)
{
    // Most texts written are letters, names and units: a text that starts
    // with anything but a digit, a sign, a point or a blank is no number.
    if (text.isEmpty())
        return false;
    if (const QChar first = text.front(); !(first.isDigit() && first.unicode() < 128) && first != u'+' && first != u'-'
        && first != u'.' && !first.isSpace())
        return false;
    // plainDecimal is tried first; the scan below handles what it does not take.
    if (const auto plain = plainDecimal(text)) {
        *value = *plain;
        return true;
    }
    // The scan takes an optional sign, ASCII digits, then an optional point with more digits, and
    // needs at least one digit and nothing after. So "1e5", "12a", "." and "+" are refused, and on
    // false *value is left untouched.
    const QStringView t = QStringView(text).trimmed();
    int i = 0;
    const int n = int(t.size());
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0 || i != n)
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

QString columnLetters(int column)
{
    QString letters;
    while (column > 0) {
        // In this base-26 counting there is no zero digit, so 1 is taken off before each letter.
        // For 63: 62 % 26 = 10 gives K and leaves 62 / 26 = 2, then 1 % 26 = 1 gives B, so the
        // result is "BK".
        const int rest = (column - 1) % 26;
        letters.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return letters;
}

int columnFromLetters(QStringView letters)
{
    // At most four letters, so the largest column, ZZZZ = 475254, stays well inside an int.
    if (letters.isEmpty() || letters.size() > 4)
        return 0;
    int column = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        // For "bk": B gives 2, then 2 × 26 + 11 = 63.
        column = column * 26 + (u - u'A' + 1);
    }
    return column;
}

} // namespace cv
