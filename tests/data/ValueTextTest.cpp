#include "data/ValueText.h"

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
