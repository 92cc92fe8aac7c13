/*
 * Checks that parseCsv handles CRLF and LF ends, quoted commas, doubled quotes and quoted line
 * breaks, and that a csvLine parses back to its fields.
 */
#include "data/Csv.h"

#include <gtest/gtest.h>

using namespace cv;

TEST(Csv, QuotedFieldsAndLineEnds)
{
    const auto rows = parseCsv("a,b,c\r\n1,\"x, \"\"y\"\"\",\n\"multi\nline\",,z");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList({"a", "b", "c"}));
    EXPECT_EQ(rows[1], QStringList({"1", "x, \"y\"", ""}));
    EXPECT_EQ(rows[2], QStringList({"multi\nline", "", "z"}));
}

TEST(Csv, LinesRoundTrip)
{
    const QStringList fields = {"plain", "with,comma", "with \"quote\"", "", "line\nbreak"};
    EXPECT_EQ(parseCsv(csvLine(fields)).first(), fields);
}
