#pragma once
// Reading a plain decimal ("12", "-3.5", "0.994") without Qt's general
// number reader, which builds a byte copy and goes through its locale code
// for every call: the editor reads tens of thousands of typed and stored
// values while a long list is typed, loaded or saved.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace cv {

namespace detail {
// The powers of ten that are exact doubles.
inline constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
} // namespace detail

// The value of an optional sign, digits and an optional point with digits,
// when it can be had exactly: at most 15 significant digits and 22 after the
// point, so the digits and the power of ten are exact doubles and one
// division rounds correctly — the same double QString::toDouble gives.
// Anything else (an exponent, blanks, more digits) is left to the caller.
inline std::optional<double> plainDecimal(QStringView text)
{
    using detail::powersOfTen;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    std::uint64_t digits = 0;
    int significant = 0;
    int afterPoint = 0;
    bool any = false;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        any = true;
        if (point)
            ++afterPoint;
        if (significant > 0 || c != u'0')
            ++significant;
        digits = digits * 10 + (c - u'0');
        if (significant > 15 || afterPoint > 22)
            return std::nullopt;
    }
    if (!any)
        return std::nullopt;
    const double value = double(digits) / powersOfTen[afterPoint];
    return negative ? -value : value;
}

// As QString::toDouble, the quick way where the text is a plain decimal.
inline double toDoubleQuickly(QStringView text, bool* ok)
{
    if (const auto plain = plainDecimal(text)) {
        *ok = true;
        return *plain;
    }
    return text.toDouble(ok);
}

// Writing numbers goes a quick way too, where it is sure to give Qt's text:
// the shortest digits that read back as the value (the standard library's
// exact conversion). Such digits lie within half a unit of the last binary
// place of the value, so rounding the value to a coarser decimal step gives
// those very digits: no tie can round another way.

namespace detail {
// The texts of the small whole numbers (lengths in centimetres, pieces,
// hooks), written once: the editor writes several for every typed row, and
// a shared text costs a count where a new one costs an allocation.
inline const QString* smallWholeText(double value)
{
    static constexpr int Count = 4096;
    static const std::vector<QString> texts = [] {
        std::vector<QString> made;
        made.reserve(Count);
        for (int i = 0; i < Count; ++i)
            made.push_back(QString::number(i));
        return made;
    }();
    return value >= 0 && value < Count ? &texts[std::size_t(value)] : nullptr;
}

// The shortest fixed digits, when they have at most 15 significant digits
// and at most `maxDecimals` decimals.
inline std::optional<QString> shortestDigits(double value, int maxDecimals)
{
    if (!(std::fabs(value) < 1e15) || value == 0)
        return std::nullopt;
    char buffer[64];
    if (value == std::trunc(value)) {
        // A whole number (most lengths, pieces, marks): its integer's digits
        // are those digits, and much quicker to write.
        if (const QString* known = smallWholeText(value))
            return *known;
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        return QString::fromLatin1(buffer, end.ptr - buffer);
    }
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (end.ec != std::errc())
        return std::nullopt;
    int significant = 0;
    int decimals = -1;
    for (const char* p = buffer; p < end.ptr; ++p) {
        if (*p == '.') {
            decimals = 0;
        } else {
            if (significant > 0 || *p != '0')
                ++significant;
            if (decimals >= 0)
                ++decimals;
        }
    }
    if (significant > 15 || decimals > maxDecimals)
        return std::nullopt;
    return QString::fromLatin1(buffer, end.ptr - buffer);
}

// The value rounded to `decimals` places (the standard library's exact
// rounding, as Qt's), trailing zeros and a bare point taken off; null when
// the value may lie exactly half way between two such steps, where the two
// round differently. Only for values whose last binary place is finer than
// half that step (the caller's bound): then a value half way has
// exactly one decimal more, ending in 5, as its shortest digits, and any
// other value rounds the same in both.
inline std::optional<QString> roundedDigits(double value, int decimals)
{
    if (value == 0)
        return std::nullopt; // a negative zero's sign is Qt's to write
    char buffer[128];
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (shortest.ec != std::errc())
        return std::nullopt;
    const char* point = std::find(buffer, shortest.ptr, '.');
    if (point != shortest.ptr && shortest.ptr - point - 1 == decimals + 1 && shortest.ptr[-1] == '5')
        return std::nullopt;
    const auto rounded = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (rounded.ec != std::errc())
        return std::nullopt;
    const char* end = rounded.ptr;
    if (decimals > 0) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    return QString::fromLatin1(buffer, end - buffer);
}

// The same rounding without the standard library's general conversion, from
// the exact product of the value and the power of ten: the product's own
// rounding error is recovered with a fused multiply-add, so which way the
// exact value rounds is known unless it lies at (or within a hair of) half
// a step, which is left to the caller. Gives the whole number of steps.
inline std::optional<double> roundedSteps(double value, int decimals)
{
    if (value == 0 || decimals < 0 || decimals > 22)
        return std::nullopt;
    const double scale = powersOfTen[decimals];
    const double product = value * scale;
    if (!(std::fabs(product) < 0x1p52))
        return std::nullopt;
    const double error = std::fma(value, scale, -product); // value * scale == product + error, exactly
    double steps = std::nearbyint(product);
    const double rest = (product - steps) + error; // product - steps is exact
    if (std::fabs(std::fabs(rest) - 0.5) < 1e-9)
        return std::nullopt;
    if (rest > 0.5)
        steps += 1;
    else if (rest < -0.5)
        steps -= 1;
    return steps;
}

// The value rounded that way and written as roundedDigits writes it. A
// computed weight such as 17.096799999999998 is written this way several
// times for every typed row.
inline std::optional<QString> productRounded(double value, int decimals)
{
    const auto steps = roundedSteps(value, decimals);
    if (!steps)
        return std::nullopt;
    char digits[24];
    const int count = int(std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(std::fabs(*steps))).ptr - digits);
    const int whole = count - decimals; // digits before the point (none when not positive)
    char buffer[64];
    char* out = buffer;
    if (value < 0)
        *out++ = '-'; // as the standard library writes a negative value that rounds to zero: "-0"
    if (whole > 0)
        out = std::copy(digits, digits + whole, out);
    else
        *out++ = '0';
    // The decimals with their leading zeros, trailing zeros left off.
    int last = count;
    while (last > std::max(whole, 0) && digits[last - 1] == '0')
        --last;
    if (last > std::max(whole, 0)) {
        *out++ = '.';
        for (int zeros = -whole; zeros > 0; --zeros)
            *out++ = '0';
        out = std::copy(digits + std::max(whole, 0), digits + last, out);
    }
    return QString::fromLatin1(buffer, out - buffer);
}
} // namespace detail

// As QString::number(value, 'g', 15) where Qt writes no exponent; null where
// the caller must ask Qt.
inline std::optional<QString> shortGeneralText(double value)
{
    if (!(std::fabs(value) >= 1e-4))
        return std::nullopt; // Qt writes an exponent below that
    return detail::shortestDigits(value, 15 + 4); // the 15 significant digits bound the rest
}

// Whether shortFixedText answers for such a value and decimals: only when a
// step of that many decimals is coarser than the value's last binary place.
inline bool fixedTextIsQuick(double value, int decimals)
{
    return decimals >= 0 && decimals <= 22 && std::fabs(value) * 4.5e-16 < std::pow(10.0, -decimals);
}

// As QString::number(value, 'f', decimals) with its trailing zeros (and a
// point left alone) taken off; null where the caller must ask Qt (see
// fixedTextIsQuick): the shortest digits where they have no more decimals,
// else the value rounded (sums such as 0.1 + 0.2 written with 15 decimals).
inline std::optional<QString> shortFixedText(double value, int decimals)
{
    if (!fixedTextIsQuick(value, decimals))
        return std::nullopt;
    if (value != std::trunc(value))
        if (auto rounded = detail::productRounded(value, decimals))
            return rounded;
    if (auto shortest = detail::shortestDigits(value, decimals))
        return shortest;
    return detail::roundedDigits(value, decimals);
}

} // namespace cv
