#include "platform/NumberFormat.h"

#include <limits>

#include <gtest/gtest.h>

namespace rv {
namespace {

// Throws on an unknown name, so a typo in a table fails its test instead of dereferencing null.
const NumberCulture& Culture(const char* name) {
    const NumberCulture* culture = NumberCulture::Find(name);
    if (!culture) throw std::invalid_argument(name);
    return *culture;
}

// The coin counter's thousands: the count and its power of 1000 in single precision, divided
// in single precision, as the counter does before it formats.
struct CoinCase {
    int coins;
    float power;
    const char* en;
};

class CoinCounterQuotient : public testing::TestWithParam<CoinCase> {};

TEST_P(CoinCounterQuotient, FormatsAsTheCounterShowsIt) {
    // The count is rounded to float before the division: 999'999'999 becomes exactly 1e9f, so its
    // quotient is 1.
    const float quotient = static_cast<float>(GetParam().coins) / GetParam().power;
    EXPECT_EQ(NumberFormat::FormatN1(quotient, NumberCulture::English()), GetParam().en);
}

INSTANTIATE_TEST_SUITE_P(CounterTable, CoinCounterQuotient,
                         testing::Values(CoinCase{1000, 1e3f, "1.0"}, CoinCase{1500, 1e3f, "1.5"},
                                         CoinCase{12345, 1e3f, "12.3"}, CoinCase{999'949, 1e3f, "999.9"},
                                         CoinCase{999'950, 1e3f, "1,000.0"}, CoinCase{1'000'000, 1e6f, "1.0"},
                                         CoinCase{1'234'567, 1e6f, "1.2"}, CoinCase{999'999'999, 1e9f, "1.0"},
                                         CoinCase{2'147'483'647, 1e9f, "2.1"}, CoinCase{-1500, 1e3f, "-1.5"},
                                         CoinCase{1990, 1e3f, "2.0"}));

struct FormatCase {
    float value;
    int decimals;
    const char* en;
};

class FormatN : public testing::TestWithParam<FormatCase> {};

// Rounding works on the shortest decimal that reads back as the same float, not on its exact
// binary value. 2.05f is therefore taken as 2.05 and gives 2.1, where the exact value would give
// 2.0.
TEST_P(FormatN, RoundsTheShortestDecimalHalfAwayFromZero) {
    EXPECT_EQ(NumberFormat::FormatN(GetParam().value, GetParam().decimals, NumberCulture::English()), GetParam().en);
}

// A carry can lengthen the number, as when 9.96 becomes 10.0. A negative value that rounds to zero
// loses its sign, so -0.04 gives 0.0. NaN and infinity come out as words, without decimals.
INSTANTIATE_TEST_SUITE_P(HalfWayAndEdges, FormatN,
                         testing::Values(
                             // Half-way in decimal although the float lies a hair below (2.05f is 2.04999995...).
                             FormatCase{2.05f, 1, "2.1"}, FormatCase{-2.05f, 1, "-2.1"}, FormatCase{0.35f, 1, "0.4"},
                             FormatCase{0.25f, 1, "0.3"}, FormatCase{0.05f, 1, "0.1"}, FormatCase{1.005f, 2, "1.01"},
                             FormatCase{2.04f, 1, "2.0"}, FormatCase{9.96f, 1, "10.0"},
                             FormatCase{999.96f, 1, "1,000.0"}, FormatCase{0.0f, 1, "0.0"}, FormatCase{0.04f, 1, "0.0"},
                             FormatCase{-0.04f, 1, "0.0"}, FormatCase{0.004f, 1, "0.0"},
                             FormatCase{1234567.0f, 1, "1,234,567.0"}, FormatCase{1e10f, 1, "10,000,000,000.0"},
                             FormatCase{1234.5f, 0, "1,235"}, FormatCase{-999.0f, 0, "-999"},
                             FormatCase{123.0f, 3, "123.000"},
                             FormatCase{std::numeric_limits<float>::quiet_NaN(), 1, "NaN"},
                             FormatCase{-std::numeric_limits<float>::infinity(), 1, "-Infinity"}));

struct CultureCase {
    const char* culture;
    float value;
    const char* text;
};

class FormatN1InCulture : public testing::TestWithParam<CultureCase> {};

TEST_P(FormatN1InCulture, UsesTheCulturesSeparators) {
    EXPECT_EQ(NumberFormat::FormatN1(GetParam().value, Culture(GetParam().culture)), GetParam().text);
}

// German swaps the English comma and point. French groups with U+202F, a narrow no-break space,
// which looks like an ordinary space but does not compare equal to one.
INSTANTIATE_TEST_SUITE_P(Cultures, FormatN1InCulture,
                         testing::Values(CultureCase{"en", 999.95f, "1,000.0"}, CultureCase{"de", 999.95f, "1.000,0"},
                                         CultureCase{"de", 1234567.0f, "1.234.567,0"}, CultureCase{"de", -1.5f, "-1,5"},
                                         CultureCase{"fr", 1234.5f, "1\u202F234,5"}));

TEST(NumberCulture, EnglishIsTheDefaultAndUnknownNamesAreNotFound) {
    // Compares addresses: both ways of asking return the same culture object, not equal copies.
    EXPECT_EQ(&NumberCulture::English(), NumberCulture::Find("en"));
    EXPECT_EQ(NumberCulture::Find("xx"), nullptr);
}

}  // namespace
}  // namespace rv
