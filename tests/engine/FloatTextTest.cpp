/*
 * Holds the strtof-based float reader to the same answers as FloatText::Parse, over a table of
 * awkward texts and a sweep of printed floats. Each text goes through both readers, and a
 * rejection counts as an answer to be matched too. A last test pins Parse itself to a few fixed
 * results.
 */
#include "engine/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rv {
namespace {

// Hexadecimal %a loses no bits, so two finite floats show alike only when they are identical, and
// -0 differs from 0.
std::string Shown(const std::optional<float>& number) {
    if (!number) return "(not a number)";
    char text[48];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(*number));
    return text;
}

std::vector<std::string> Texts() {
    std::vector<std::string> texts = {
        "",
        "-",
        "0",
        "-0",
        "1",
        "3.5",
        "-2.25",
        ".5",
        "5.",
        "1e3",
        "1E3",
        "1e-3",
        "1e+3",
        "1e",
        "1e+",
        "+1",
        " 1",
        "1 ",
        "0x10",
        "-0x1p3",
        "inf",
        "-inf",
        "INF",
        "infinity",
        "nan",
        "NaN",
        "abc",
        "1.2.3",
        "--1",
        "-+1",
        "1e39",
        "-1e39",
        "1e-39",
        "1e-45",
        "1e-46",
        "1e-60",
        "3.4028235e38",
        "3.4028236e38",
        "00012",
        "1,5",
        "1_000",
        "7\n",
        "999.95",
        "16777217",
        "0.1000000000000000055511151231257827",
    };
    // Printed floats across the range, in the forms a preference file may hold.
    for (float value = 1e-38f; value < 1e38f; value *= 7.3f) {
        // Just under 1e38, %f prints 38 digits, a point and 6 decimals: 45 characters, which fit
        // with the terminator. The minus is added outside the buffer.
        char text[48];
        for (const char* format : {"%.9g", "%g", "%.3e", "%f"}) {
            std::snprintf(text, sizeof text, format, static_cast<double>(value));
            texts.push_back(text);
            texts.push_back(std::string("-") + text);
        }
    }
    return texts;
}

TEST(FloatText, ByStrtofReadsWhatStdFromCharsReads) {
    for (const std::string& text : Texts()) {
        const std::optional<float> expected = FloatText::Parse(text);
        const std::optional<float> actual = FloatText::ByStrtof(text);
        // NaN is matched by kind alone, because its printed form may carry a sign.
        if (expected && actual && std::isnan(*expected)) {
            EXPECT_TRUE(std::isnan(*actual)) << '"' << text << '"';
            continue;
        }
        EXPECT_EQ(Shown(actual), Shown(expected)) << '"' << text << '"';
        if (expected && actual) EXPECT_EQ(std::signbit(*actual), std::signbit(*expected)) << '"' << text << '"';
    }
}

TEST(FloatText, TheWholeTextIsTheNumber) {
    EXPECT_EQ(FloatText::Parse("2.5"), 2.5f);
    // strtof alone would read 2.5 here and stop at the x, and would accept the leading plus below.
    EXPECT_EQ(FloatText::Parse("2.5x"), std::nullopt);
    EXPECT_EQ(FloatText::Parse("+2.5"), std::nullopt);
    EXPECT_EQ(FloatText::Parse(""), std::nullopt);
}

}  // namespace
}  // namespace rv
