// Numbers held as text: the lenient leading-number read of the layout and BMT
// boxes, the strict read of stored values, rounding halves to even, and the
// text written back into the boxes.

#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace horvane {
namespace {

struct LeadingCase {
    std::string text;
    double value;
};

TEST(NumberTextTest, LeadingNumberReadsWhatBeginsTheText) {
    const std::vector<LeadingCase> cases{
        {"", 0},         {"   ", 0},          {"12", 12},    {" - 1 2", -12},
        {"1 000", 1000}, {"  7 ", 7},         {"12abc", 12}, {"1e5", 1},
        {"1,5", 1},      {"1.2.3", 1.2},      {"1. 5", 1.5}, {"5-", 5},
        {"+.5", 0.5},    {"-.5", -0.5},       {".", 0},      {"+", 0},
        {"-", 0},        {"--3", 0},          {"+-3", 0},    {"abc", 0},
        {"x12", 0},      {"0x1F", 0},         {"inf", 0},    {"-infinity", 0},
        {"nan", 0},      {"\xEF\xBC\x91", 0}, // a fullwidth digit one is no digit here
        {"29.5", 29.5},  {"-8", -8},
    };
    for (const LeadingCase& c : cases) {
        EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

// A box can hold 0 or no number at all; only the second reads as NaN, so that it can be refused.
TEST(NumberTextTest, ATextThatBeginsWithNoNumberIsToldFromZero) {
    for (const char* text : {"", "   ", "abc", "x12", ".", "-", "--50", "+-3", "inf", "nan"}) {
        EXPECT_TRUE(std::isnan(leadingNumberOrNaN(text))) << '"' << text << '"';
    }
    const std::vector<LeadingCase> numbers{{"0", 0},        {"0x32", 0}, {"12abc", 12},
                                           {" - 1 2", -12}, {"50%", 50}, {"-.5", -0.5}};
    for (const LeadingCase& c : numbers) {
        EXPECT_EQ(leadingNumberOrNaN(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberTextTest, AVeryLongNumberStaysFinite) {
    for (const std::string& text : {std::string(300, '9'), std::string(400, '9'),
                                    "-" + std::string(400, '9'), std::string(400, '9') + ".5"}) {
        const double value = leadingNumber(text);
        EXPECT_TRUE(std::isfinite(value)) << text.size() << " characters";
        EXPECT_GE(std::fabs(value), 1e299) << text.size() << " characters";
        EXPECT_EQ(value < 0, text[0] == '-');
    }
}

struct RoundCase {
    double value, rounded;
};

TEST(NumberTextTest, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
    const std::vector<RoundCase> cases{
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {8.25, 8},
        {10.5, 10},
        {13.5, 14},
        {2.5000001, 3},
        {2.4999999, 2},
        {-2.6, -3},
        {0, 0},
        {7, 7},
        {0.49999999999999994, 0},
        {4503599627370497.0, 4503599627370497.0},
        {1e300, 1e300},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
    }
}

TEST(NumberTextTest, ParseNumberAcceptsOnlyANumberAndBlanks) {
    const std::vector<LeadingCase> accepted{
        {"12", 12}, {" -3 ", -3}, {"1.5", 1.5}, {"+.5", 0.5}, {"0", 0},
    };
    for (const LeadingCase& c : accepted) {
        double out = 99;
        EXPECT_TRUE(parseNumber(c.text, out)) << '"' << c.text << '"';
        EXPECT_EQ(out, c.value) << '"' << c.text << '"';
    }
    for (const std::string text :
         {"", "  ", "abc", "12abc", "-", "+", ".", "1e5", "1.2.3", "0x10", "inf", "nan", "--3"}) {
        double out = 99;
        EXPECT_FALSE(parseNumber(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, 99) << '"' << text << '"';
    }
}

struct WholeCase {
    double value;
    long long low, high;
    bool ok;
    long long whole;
};

TEST(NumberTextTest, ToWholeNumberRoundsFirstThenChecksTheRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<WholeCase> cases{
        {2.5, 0, 10, true, 2},
        {10.5, 0, 10, true, 10},
        {10.6, 0, 10, false, 0},
        {-0.5, 0, 1, true, 0},
        {-0.6, 0, 1, false, 0},
        {-32768, -32768, 32767, true, -32768},
        {nan, 0, 10, false, 0},
        {inf, 0, 10, false, 0},
        // Bounds that doubles cannot hold exactly, and a value just past the widest range.
        {0x1p62, 0x4000000000000000LL + 100, 0x4000000000000000LL + 200, false, 0},
        {0x1p63, 0, std::numeric_limits<long long>::max(), false, 0},
        {-0x1p63, std::numeric_limits<long long>::min(), 0, true,
         std::numeric_limits<long long>::min()},
    };
    for (const WholeCase& c : cases) {
        long long out = -99;
        EXPECT_EQ(toWholeNumber(c.value, c.low, c.high, out), c.ok) << c.value;
        EXPECT_EQ(out, c.ok ? c.whole : -99) << c.value;
    }
}

TEST(NumberTextTest, NumberTextWritesPlainDecimals) {
    const std::vector<std::pair<double, std::string>> cases{
        {29.5, "29.5"},
        {-8, "-8"},
        {0, "0"},
        {-0.0, "0"},
        {10.25, "10.25"},
        {226, "226"},
        // Where printf would switch to an exponent, which reads back as another number.
        {1e20, "100000000000000000000"},
        {-1e15, "-1000000000000000"},
        {0.00001, "0.00001"},
        {-1.5e-7, "-0.00000015"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(numberText(value), text) << value;
        EXPECT_EQ(leadingNumber(text), value) << text;
    }
}

TEST(NumberTextTest, NumberTextReadsBackToTheSameText) {
    // Just below a power of ten, where the logarithm of the value can round up to the power
    // itself while the 15 digits written still lie below it.
    for (const double value :
         {9.9999999999999869267e-05, 9.9999999999999896372e-05, 9.99999999999999e-8}) {
        const std::string text = numberText(value);
        EXPECT_EQ(numberText(leadingNumber(text)), text) << value;
    }
}

} // namespace
} // namespace horvane
