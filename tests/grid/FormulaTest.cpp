/*
 * Checks formula evaluation, named values, number formatting and reading, and the rewriting of
 * formulas when rows move. The fixture gives a small sheet of fixed inputs and a shown helper that
 * puts a formula in H5 and returns its text, so "#" refers to row 5 and a reference to H5 is
 * circular. Free functions formatNumber, formattedNumber, leadingNumber and moveFormulaRows are
 * checked with tables of inputs and expected results.
 */
#include "GridTestSupport.h"
#include "grid/CellValue.h"
#include "grid/Formula.h"
#include "grid/Sheet.h"
#include "data/ValueText.h"

#include <cmath>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

using namespace cv;

namespace {

// A small sheet: A1 2, A2 3, A3 4.5, B1 "hola", row 5: A5 10, B5 0.5, D5 300.
// Formulas under test go into H5, so "#" means row 5.
class FormulaCase : public ::testing::Test {
protected:
    // B5 is written with spaces around it, so A#*B# = 10*0.5 = 5 also checks that padded text
    // reads as a number.
    FormulaCase() : sheet(10, 10)
    {
        sheet.setText(1, 1, "2");
        sheet.setText(1, 2, "3");
        sheet.setText(1, 3, "4.5");
        sheet.setText(2, 1, "hola");
        sheet.setText(1, 5, "10");
        sheet.setText(2, 5, " 0.5 ");
        sheet.setText(4, 5, "300");
    }
    // Each call replaces the formula of H5, so every case is computed alone.
    QString shown(const QString& formula)
    {
        sheet.setFormula(8, 5, formula);
        return sheet.text(8, 5);
    }
    Sheet sheet;
};

} // namespace

// Some traced cases: E1 is empty and reads 0; Sum(A1:B3) skips the text "hola" and gives
// 2+3+4.5=9.5; Sum(A1:A3, 1; A#) accepts both separators and gives 9.5+1+10=20.5; Sum(A1:A1000) on
// a ten-row sheet gives 2+3+4.5+10=19.5, while Z1 and A0 give #REF!. In B1+A2/0 the left operand's
// #VALUE! wins over #DIV/0!.
TEST_F(FormulaCase, ComputesTheTableOfFormulas)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        // arithmetic and precedence
        {"1+2*3", "7"},
        {"(1+2)*3", "9"},
        {"10-4-3", "3"},
        {"2*3/4", "1.5"},
        {"-2*3", "-6"},
        {"2*-3", "-6"},
        {"--2", "2"},
        {"-(1+2)", "-3"},
        {"+4", "4"},
        {" 1 + 2 ", "3"},
        {"=1+2", "3"},
        // numbers
        {"10/4", "2.5"},
        {"0.1+0.2", "0.3"},
        {".5*4", "2"},
        {"1/3", "0.333333333333333"},
        {"3.10", "3.1"},
        {"1000000*1000", "1000000000"},
        // references, any case, own row
        {"A1+A2", "5"},
        {"a1*a3", "9"},
        {"A#*B#", "5"},
        {"(D#/100)*0.994", "2.982"},
        {"2*A#", "20"},
        {"E1", "0"},
        {"E1+1", "1"},
        {"B1", "hola"},
        // Sum
        {"Sum(A1:A3)", "9.5"},
        {"SUM(A1:A3)", "9.5"},
        {"sum(a1:a3)", "9.5"},
        {"sUm(A3:A1)", "9.5"},
        {"Sum(A1:B3)", "9.5"},
        {"Sum(A1:A3, 1; A#)", "20.5"},
        {"Sum(A1:A3)*2-1", "18"},
        {"Sum()", "0"},
        {"Sum(A1:A1000)", "19.5"},
        // errors
        {"1+", "#ERROR"},
        {"2A", "#ERROR"},
        {"(1+2", "#ERROR"},
        {"1 2", "#ERROR"},
        {"A1 $ 2", "#ERROR"},
        {"", ""},
        {"Foo(1)", "#NAME?"},
        {"Valor*2", "#NAME?"},
        {"A2/0", "#DIV/0!"},
        {"A2/E1", "#DIV/0!"},
        {"B1*2", "#VALUE!"},
        {"A1:A3", "#VALUE!"},
        {"A0", "#REF!"},
        {"Z1", "#REF!"},
        {"#REF!+1", "#REF!"},
        {"B1+A2/0", "#VALUE!"},
        {"H5+1", "#CIRC!"},
        {"Sum(H1:H9)", "#CIRC!"},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(shown(QString::fromUtf8(formula)), QString::fromUtf8(expected)) << formula;
}

// C1=A2/0, and its #DIV/0! passes through both a plain reference and a Sum. Once C1 holds 4, H5's
// Sum(C1:C3) is computed again as 4.
TEST_F(FormulaCase, ErrorsFlowIntoTheFormulasThatReadThem)
{
    sheet.setFormula(3, 1, "A2/0");
    EXPECT_EQ(shown("C1+1"), "#DIV/0!");
    EXPECT_EQ(shown("Sum(C1:C3)"), "#DIV/0!");
    sheet.setText(3, 1, "4");
    EXPECT_EQ(sheet.text(8, 5), "4");
}

// C3 shows its value, 2*4.5=9, while formula() still gives its source; typed text replaces the
// formula.
TEST_F(FormulaCase, ReadingAFormulaCellGivesItsValueAndTheFormulaStaysAvailable)
{
    sheet.setFormula(3, 3, "A1*A3");
    EXPECT_EQ(sheet.text(3, 3), "9");
    EXPECT_TRUE(sheet.hasText(3, 3));
    EXPECT_TRUE(sheet.hasFormula(3, 3));
    EXPECT_EQ(sheet.formula(3, 3), "A1*A3");
    EXPECT_DOUBLE_EQ(sheet.number(3, 3), 9.0);
    sheet.setText(3, 3, "x");
    EXPECT_FALSE(sheet.hasFormula(3, 3));
    EXPECT_EQ(sheet.text(3, 3), "x");
}

// With GiveEmpty, C5 empty leaves H5 empty and without text; C5=3 then gives 10*3=30.
TEST_F(FormulaCase, EmptyInputsCanLeaveTheResultEmpty)
{
    sheet.setFormula(8, 5, "A#*C#", EmptyInputs::GiveEmpty);
    EXPECT_EQ(sheet.text(8, 5), "");
    EXPECT_FALSE(sheet.hasText(8, 5));
    sheet.setText(3, 5, "3");
    EXPECT_EQ(sheet.text(8, 5), "30");
}

// Very long or deeply nested formulas must give #ERROR rather than recursing without end, while
// 100 terms (sum 100) and 60 nested brackets still compute.
TEST_F(FormulaCase, OverlyDeepFormulasAreRefusedInsteadOfExhaustingTheStack)
{
    EXPECT_EQ(shown(QString("1") + QString("+1").repeated(100000)), "#ERROR");
    EXPECT_EQ(shown(QString("(").repeated(10000) + "1" + QString(")").repeated(10000)), "#ERROR");
    EXPECT_EQ(shown(QString("-").repeated(10000) + "1"), "#ERROR");
    EXPECT_EQ(shown(QString("Sum(").repeated(5000) + "1" + QString(")").repeated(5000)), "#ERROR");
    EXPECT_EQ(shown(QString("1") + QString("+1").repeated(99)), "100");
    EXPECT_EQ(shown(QString("(").repeated(60) + "2" + QString(")").repeated(60)), "2");
}

// Names match in any case; the text "400" counts as a number. Traced: 350-20-15=315, then
// 400-35=365; once the name is removed, #NAME? returns.
TEST(FormulaNames, NamedValuesAreWordsInAnyCaseAndFormulasFollowThem)
{
    Sheet sheet(7, 5);
    sheet.setText(3, 1, "20");
    sheet.setText(3, 3, "15");
    sheet.setFormula(3, 2, "Valor-C1-C3");
    EXPECT_EQ(sheet.text(3, 2), "#NAME?");
    sheet.setNamedValue("VALOR", 350);
    EXPECT_EQ(sheet.text(3, 2), "315");
    sheet.setNamedValue("valor", CellValue::text("400"));
    EXPECT_EQ(sheet.text(3, 2), "365");
    sheet.removeNamedValue("Valor");
    EXPECT_EQ(sheet.text(3, 2), "#NAME?");
}

// The formula is in row 4, so "largo" reads C4=250 and "Gancho" reads the fixed C1. Traced:
// 250-2*10=230, then 250-2*25=200. An empty resolver leaves both words unknown.
TEST(FormulaNames, AResolverMapsWordsToCells)
{
    Sheet sheet(7, 5);
    sheet.setNameResolver([](const QString& word) -> std::optional<NameTarget> {
        if (word.compare("Largo", Qt::CaseInsensitive) == 0)
            return NameTarget{3, 0, true}; // column C of the formula's own row
        if (word == "Gancho")
            return NameTarget{3, 1, false};
        return std::nullopt;
    });
    sheet.setText(3, 1, "10");
    sheet.setText(3, 4, "250");
    sheet.setFormula(5, 4, "largo-2*Gancho");
    EXPECT_EQ(sheet.text(5, 4), "230");
    sheet.setText(3, 1, "25");
    EXPECT_EQ(sheet.text(5, 4), "200");
    sheet.setNameResolver({});
    EXPECT_EQ(sheet.text(5, 4), "#NAME?");
}

// Negative zero and values as small as 1e-20 show as "0"; 0.1+0.2 shows as "0.3".
TEST(FormulaText, NumbersShowWithoutTrailingZeros)
{
    const std::vector<std::pair<double, const char*>> cases = {
        {12.5, "12.5"}, {3.0, "3"}, {-0.0, "0"}, {0.1 + 0.2, "0.3"}, {1234567.25, "1234567.25"},
        {-2.75, "-2.75"}, {0.000125, "0.000125"}, {1e-20, "0"}, {2.982, "2.982"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(formatNumber(number), QString::fromUtf8(text)) << number;
}

// A computed number is saved as its shown text reads back; where that is
// worked out without the text, it is the very same double.
TEST(FormulaText, ANumberReadBackWithoutItsTextIsTheTextsNumber)
{
    // Fixed values hold edge cases: rounding noise, negatives, tiny and 15-digit numbers, and a
    // neighbour of 0.125.
    std::vector<double> values = {0.1 + 0.2, 17.096799999999998, 2 * 2 * 4.3 * 0.994, 12.5, 4300, -4300, 1.0 / 3, -2.0 / 3,
                                  0.000125, 1e-20, -1e-20, 999999999999999.0, 1e15, 123456.789012, 0.125, 2.5,
                                  std::nextafter(0.125, 1.0), 994.0 / 1000 * 12.5 * 3, 5e-5};
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(-6, 16);
    // Random values cover magnitudes from 1e-6 to 1e16, three-decimal roundings, 15-digit
    // fractions ending in 5 and weight-like products.
    for (int i = 0; i < 20000; ++i) {
        const double v = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1);
        values.push_back(v);
        values.push_back(std::round(v * 1000) / 1000);
        values.push_back((double(random() % 900000000000000 + 100000000000000) + 0.5) / 1e15);
        values.push_back(double(random() % 1200) * 0.994 * double(1 + random() % 9) / 100);
    }
    int answered = 0;
    for (const double v : values) {
        const auto quick = formattedNumber(v);
        if (!quick)
            continue;
        ++answered;
        const double read = leadingNumber(formatNumber(v));
        // memcmp compares the bits, so 0 and -0 count as different.
        EXPECT_EQ(std::memcmp(&*quick, &read, sizeof read), 0) << v << " " << formatNumber(v).toStdString();
    }
    // formattedNumber may decline a value, but it must answer for at least nine in ten of them.
    EXPECT_GT(answered, int(values.size()) * 9 / 10);
    EXPECT_FALSE(formattedNumber(-1e-20).has_value()); // written "-0"
    EXPECT_FALSE(CellValue::text(QStringLiteral("12")).numberAsShown().has_value()); // typed: its text is read
    EXPECT_EQ(CellValue::number(0.1 + 0.2).numberAsShown(), 0.3);
}

// A text is numeric only when all of it is one decimal number: surrounding spaces, tabs and a
// no-break space are allowed, as are a sign and a lone leading or trailing dot; exponents, other
// digit scripts and extra characters are not. asNumber gives 0 when the text is not numeric.
TEST(FormulaText, TextsReadAsNumbersOnlyWhenWhollyANumber)
{
    const struct {
        const char* text;
        bool numeric;
        double number;
    } cases[] = {{"12", true, 12},     {"-3.5", true, -3.5}, {"+4", true, 4},       {".5", true, 0.5},
                 {" 7 ", true, 7},     {"\t8", true, 8},     {"5.", true, 5},       {"", false, 0},
                 {"L", false, 0},      {"cm", false, 0},     {"12a", false, 0},     {"a12", false, 0},
                 {"1e3", false, 0},    {"-", false, 0},      {".", false, 0},       {" ", false, 0},
                 {"1.2.3", false, 0},  {"٣", false, 0},      {"\u00a09", true, 9}, {"#REF!", false, 0}};
    for (const auto& c : cases) {
        const CellValue value = CellValue::text(QString::fromUtf8(c.text));
        EXPECT_EQ(value.isNumeric(), c.numeric) << c.text;
        EXPECT_EQ(value.asNumber(), c.number) << c.text;
    }
}

// A positive count inserts rows at "at" and a negative one deletes rows from "at" on. References
// at or after "at" move, a range starting at "at" grows, deleted single references become #REF!,
// and "#" references, names, case and spacing stay. Traced: deleting rows 2 to 4 turns A3:A6 into
// A2:A3.
TEST(FormulaText, RowMovesRewriteFixedReferencesOnly)
{
    struct Case {
        const char* formula;
        int at;
        int count;
        const char* moved;
    };
    const std::vector<Case> cases = {
        {"A3*2", 2, 1, "A4*2"},
        {"A1*2", 2, 1, "A1*2"},
        {"3*F#", 1, 5, "3*F#"},
        {"Sum(K1:K1000)", 1, 1, "Sum(K1:K1001)"},
        {"Sum(A5:A10)", 5, 1, "Sum(A5:A11)"},
        {"Sum(A5:A10)", 3, 2, "Sum(A7:A12)"},
        {"Sum(A5:A10)", 11, 2, "Sum(A5:A10)"},
        {"A3+1", 3, -1, "#REF!+1"},
        {"A4+1", 3, -1, "A3+1"},
        {"Sum(A5:A10)", 5, -1, "Sum(A5:A9)"},
        {"Sum(A5:A5)", 5, -1, "Sum(#REF!)"},
        {"Sum(A3:A6)", 2, -3, "Sum(A2:A3)"},
        {"Sum(k1:K1000) + b2", 1, -1, "Sum(k1:K999) + b1"},
        {"Sum(k1:K1000) + b2", 2, -1, "Sum(k1:K999) + #REF!"},
        {"Sum(K1:K#)", 1, 1, "Sum(K2:K#)"},
        {"= a10 /  b12", 10, -2, "= #REF! /  b10"},
        {"Valor-C2", 1, 1, "Valor-C3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(moveFormulaRows(QString::fromUtf8(c.formula), c.at, c.count), QString::fromUtf8(c.moved))
            << c.formula << " at " << c.at << " count " << c.count;
}
