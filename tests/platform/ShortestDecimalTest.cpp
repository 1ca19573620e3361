#include "platform/ShortestDecimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rv {
namespace {

// The standard library's shortest form, as digits and the place of the point.
std::string Reference(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const std::string scientific(text, written.ptr);
    const std::size_t mark = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, mark))
        if (c != '.') digits += c;
    return digits + "@" + std::to_string(std::stoi(scientific.substr(mark + 1)) + 1);
}

std::string Shown(const ShortestDecimal& decimal) {
    return decimal.digits + "@" + std::to_string(decimal.integerDigits);
}

// A few floats on each side of a value, by their bits.
void AddAround(std::vector<float>& values, float centre, int reach) {
    const auto bits = std::bit_cast<std::uint32_t>(centre);
    for (int step = -reach; step <= reach; ++step) {
        const float value = std::bit_cast<float>(bits + static_cast<std::uint32_t>(step));
        if (std::isfinite(value) && value >= 0) values.push_back(value);
    }
}

std::vector<float> ManyFloats() {
    std::vector<float> values;
    // Across every exponent, by a stride through the bit patterns of the positive finite floats.
    const auto largest = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max());
    for (std::uint32_t bits = 0; bits <= largest; bits += 100003) values.push_back(std::bit_cast<float>(bits));
    // Powers of two, where the interval that reads back as a float is lopsided, and of ten.
    for (int exponent = -149; exponent <= 127; ++exponent) AddAround(values, std::ldexp(1.0f, exponent), 3);
    for (int exponent = -45; exponent <= 38; ++exponent) AddAround(values, std::pow(10.0f, float(exponent)), 3);
    AddAround(values, std::numeric_limits<float>::max(), 3);
    AddAround(values, std::numeric_limits<float>::min(), 3);
    // What the coin counter formats: whole counts and their thousands.
    for (int count = 0; count <= 10000; ++count) {
        values.push_back(float(count));
        values.push_back(float(count) / 1e3f);
    }
    return values;
}

TEST(ShortestDecimal, ByRoundTripGivesTheStandardLibrarysDigits) {
    const std::vector<float> values = ManyFloats();
    ASSERT_GT(values.size(), 40000u);
    int mismatches = 0;
    for (float value : values) {
        const std::string expected = Reference(value);
        const std::string actual = Shown(ShortestDecimal::ByRoundTrip(value));
        if (actual != expected && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << value << ": " << actual << " instead of " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ShortestDecimal, EdgesOfTheRange) {
    struct Case {
        float value;
        const char* shown;
    };
    const Case cases[] = {
        {0.0f, "0@1"},
        {1.0f, "1@1"},
        {999.95f, "99995@3"},
        {0.1f, "1@0"},
        {std::numeric_limits<float>::denorm_min(), "1@-44"},
        {std::numeric_limits<float>::max(), "34028235@39"},
        {16777216.0f, "16777216@8"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(ShortestDecimal::ByRoundTrip(c.value)), c.shown) << c.value;
}

}  // namespace
}  // namespace rv
