#include "data/ValueText.h"
#include "data/DecimalText.h"

#include <cmath>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

using namespace cv;

TEST(ValueText, LeadingNumber)
{
    const std::vector<std::pair<QString, double>> cases = {
        {"12.50", 12.5}, {"abc", 0}, {"1,5", 1}, {"", 0}, {"  42", 42}, {"-3.5x", -3.5}, {".5", 0.5},
        {"1e3", 1000}, {"1e", 1}, {"+7", 7}, {"-", 0}, {"1e999", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(text), value) << text.toStdString();
}

// The quick reader must give the very double Qt's reader gives, bit for bit,
// or typed lengths and weights would change by a last digit.
TEST(ValueText, PlainDecimalsReadAsQtReadsThem)
{
    QStringList texts = {"0", "-0", "12.50", ".5", "5.", "0.1", "0.3", "2.675", "1234567.891", "999999999999999",
                         "0.000000000000000000001", "123456789012.345", "-7.0000000000001", "00012.5", "+3"};
    std::mt19937_64 random(12);
    for (int i = 0; i < 20000; ++i) {
        QString text = QString::number(random() % 100000000);
        const int decimals = int(random() % 9);
        if (decimals > 0 && text.size() > decimals)
            text.insert(text.size() - decimals, u'.');
        texts << (random() % 2 ? text : u'-' + text);
    }
    for (const QString& text : texts) {
        const auto quick = plainDecimal(text);
        ASSERT_TRUE(quick.has_value()) << text.toStdString();
        bool ok = false;
        const double qt = text.toDouble(&ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(std::memcmp(&*quick, &qt, sizeof qt), 0) << text.toStdString();
    }
    // Left to Qt's reader: what the quick one could not read exactly, or at all.
    for (const char* text : {"1e3", "1234567890123456", "0.00000000000000000000001", " 1", "1 ", "", ".", "-", "1.2.3", "12a", "٣"})
        EXPECT_FALSE(plainDecimal(QString::fromUtf8(text)).has_value()) << text;
}

// The quick writers give Qt's very texts wherever they answer; values
// exactly half way between two steps (2^-16 with 15 decimals, 0.125 with 2)
// are left to Qt.
TEST(ValueText, QuickNumberTextsAreQtsTexts)
{
    std::vector<double> values = {0.1, 0.2, 0.1 + 0.2, 2.675, 1e-4, 9.99999999999999e14, 123456789012345.0, 0.5, 1.005,
                                  -0.000123, 994.0 / 1000, 4300, 1.0 / 3, 2.0 / 3, 12.345678901234567, 5e-5, 1e-16,
                                  std::ldexp(1.0, -16), 1e15, 1e20, 0.125, 2.5, -2.5, 1.0 / 65536 + 1, 12.499999999999998, 4.9728000000000003, 0.0152587890625, 123.4565, -4300, -1, 7, 999999999999999.0,
                                  // just off a half step, rounding to zero with a sign, leading zeros of the decimals
                                  std::nextafter(0.125, 1.0), std::nextafter(0.125, 0.0), std::nextafter(-2.5, 0.0), -1e-16, -3e-10, 0.005,
                                  0.0500001, 17.096799999999998, 2 * 2 * 4.3 * 0.994, 123456.789012, 0.994 * 12.5 * 3};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-6, 16);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1);
        values.push_back(v);
        values.push_back(std::round(v * 1000) / 1000);
        values.push_back(std::ldexp(double(random() % 100000), -int(random() % 30)));
        // Near half a step of 15 decimals, where a product with 10^15 is itself rounded.
        values.push_back((double(random() % 900000000000000 + 100000000000000) + 0.5) / 1e15);
    }
    int answered = 0;
    for (const double v : values) {
        if (const auto quick = shortGeneralText(v)) {
            ++answered;
            EXPECT_EQ(*quick, QString::number(v, 'g', 15)) << v;
        }
        for (const int decimals : {0, 2, 3, 9, 15}) {
            const auto quick = shortFixedText(v, decimals);
            if (!quick)
                continue;
            ++answered;
            QString qt = QString::number(v, 'f', decimals);
            if (qt.contains(u'.')) {
                while (qt.endsWith(u'0'))
                    qt.chop(1);
                if (qt.endsWith(u'.'))
                    qt.chop(1);
            }
            EXPECT_EQ(*quick, qt) << v << " " << decimals;
        }
    }
    EXPECT_GT(answered, int(values.size())); // most numbers go the quick way
    EXPECT_FALSE(shortFixedText(1e15, 2).has_value());
    EXPECT_FALSE(shortGeneralText(0.1 + 0.2).has_value());
    EXPECT_EQ(shortFixedText(1e-16, 15), QStringLiteral("0"));
    EXPECT_EQ(shortFixedText(0.1 + 0.2, 15), QStringLiteral("0.3"));
    EXPECT_FALSE(shortFixedText(std::ldexp(1.0, -16), 15).has_value());
    EXPECT_FALSE(shortFixedText(0.125, 2).has_value());
    EXPECT_FALSE(shortGeneralText(5e-5).has_value());
}

TEST(ValueText, NumberTextHasNoThousandsAndUsesAPeriod)
{
    EXPECT_EQ(numberText(12.5), "12.5");
    EXPECT_EQ(numberText(1234567.25), "1234567.25");
    EXPECT_EQ(numberText(3.0), "3");
    EXPECT_EQ(numberText(-0.0), "0");
    EXPECT_EQ(numberText(0.1 + 0.2), "0.3");
}

TEST(ValueText, DatesFromTexts)
{
    EXPECT_EQ(dateFromValue(QString("2021-03-05")), QDate(2021, 3, 5));
    EXPECT_EQ(dateFromValue(QString("5/3/2021")), QDate(2021, 3, 5));
    EXPECT_EQ(dateFromValue(QDate(2021, 3, 5)), QDate(2021, 3, 5));
    EXPECT_FALSE(dateFromValue(QString("31/02/2021")).has_value());
    EXPECT_FALSE(dateFromValue(QVariant()).has_value());
}
