#pragma once
// What a cell holds for formulas: nothing, a number, a text (with the number
// it reads as, when it is one) or an error. The text of a cell shown to the
// user and returned by Sheet::text() is CellValue::shownText().
#include <QString>
#include <cstdint>
#include <optional>

namespace cv {

// Error values a formula cell can show instead of a result.
// One byte, as the value's kind: a long list holds hundreds of thousands of cells.
enum class CellError : std::uint8_t {
    Syntax,     // "#ERROR"  the formula cannot be read
    Name,       // "#NAME?"  unknown function or word
    Reference,  // "#REF!"   a reference outside the sheet or to a deleted row
    DivByZero,  // "#DIV/0!" division by zero
    Value,      // "#VALUE!" a text that is not a number used in arithmetic, a range outside Sum
    Circular,   // "#CIRC!"  the formula depends on itself
    Number      // "#NUM!"   a result that is not a finite number
};

QString errorText(CellError error);

class CellValue {
public:
    enum class Kind : std::uint8_t { Empty, Number, Text, Error };

    CellValue() = default;
    static CellValue number(double value);
    // A typed text; empty text gives an empty value. Numeric text ("12",
    // "-3.5", ".5", " 7 ") also reads as its number.
    static CellValue text(const QString& text);
    // The same, taken from `like` when that holds this very text (one
    // shared copy, as rows read one after another give): not read again.
    static CellValue text(const QString& text, const CellValue& like);
    static CellValue error(CellError error);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isError() const { return m_kind == Kind::Error; }
    // A typed text of exactly these characters.
    bool isText(const QString& text) const { return m_kind == Kind::Text && m_text == text; }
    CellError errorKind() const { return m_error; }
    // True for numbers and for texts that read as numbers.
    bool isNumeric() const { return m_kind == Kind::Number || (m_kind == Kind::Text && m_numeric); }
    // The number of a numeric value; 0 otherwise.
    double asNumber() const { return isNumeric() ? m_number : 0.0; }
    // A computed number as its shown text reads back (15 significant
    // digits), where that can be had without writing the text; null for
    // anything else, whose text is to be read.
    std::optional<double> numberAsShown() const;
    // The text shown in the cell: the typed text, a number without trailing
    // zeros (12.5, 3), an error text, or "" when empty. Inline for the
    // texts it holds: the editor reads cells far more often than it writes.
    QString shownText() const { return heldText(); }
    // The same text as the value holds it, without a copy, for reading on
    // the spot: a copy of a text costs two atomic counts, which a long list
    // read cell by cell feels.
    const QString& heldText() const
    {
        if (m_kind == Kind::Text || (m_kind == Kind::Number && !m_text.isNull()))
            return m_text;
        return writtenText();
    }

    friend bool operator==(const CellValue& a, const CellValue& b);

private:
    // A number's text, written on its first read, an error's text, or the
    // empty text.
    const QString& writtenText() const;

    Kind m_kind = Kind::Empty;
    bool m_numeric = false;
    CellError m_error = CellError::Syntax;
    double m_number = 0.0;
    mutable QString m_text; // a number's shown text, once it was asked for
};

// A number written with a period, no thousands separator, no exponent for
// usual sizes and at most 15 significant digits: 12.5, 3, 0.3 (for 0.1 + 0.2).
QString formatNumber(double value);
// The number formatNumber(value) reads back as, worked out without writing
// it where that is sure to give the same; null where the text must be read.
std::optional<double> formattedNumber(double value);
// Reads a whole text as a number ("12", "-3.5", ".5", " 7 "); false otherwise.
bool readNumber(const QString& text, double* value);

} // namespace cv
