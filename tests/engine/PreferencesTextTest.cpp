/*
 * Passes small JSON texts through PreferencesText::Read and checks what comes back, often after a
 * trip through PreferencesText::Write. Read sorts a file into entries, values it names as
 * unreadable, and a flag for whether the text was one object. Write takes entries alone, so
 * whatever Read left out is gone from the next file. The tests share the table of edge files and
 * keep no state between them.
 */
#include <gtest/gtest.h>

#include "engine/PreferencesText.h"
#include "tests/engine/PreferencesPrinter.h"

namespace rv {

namespace {

using Stored = PreferencesText::Stored;
using KeptNumber = PreferencesText::KeptNumber;

// Files at the edges of what loads: whatever of them loads is written and read back equal.
const char* const kEdgeFiles[] = {
    "{}",
    "{\"a\": 2147483647, \"b\": -2147483648, \"c\": 2147483648, \"d\": -2147483649}",
    "{\"a\": 9223372036854775807, \"b\": 9223372036854775808, \"c\": 18446744073709551615}",
    "{\"a\": 18446744073709551616, \"b\": -9223372036854775809, \"c\": 100000000000000000000}",
    "{\"a\": 3.4028234663852886e38, \"b\": 3.4028235e38, \"c\": -3.5e38, \"d\": 1e39, \"e\": 1.7e308}",
    "{\"a\": -0.0, \"b\": 1e-50, \"c\": 1.4e-45, \"d\": 0.1, \"e\": 7.0}",
    "{\"a\": \"\", \"b\": \"\\u0000 nul\", \"c\": \"ünïcode \\ud83d\\ude82\", \"d\": \"\\\"quoted\\\"\\n\"}",
    "{\"a\": 1, \"a\": 2}",
    "{\"a\": true, \"b\": null, \"c\": [1], \"d\": {\"e\": 1}, \"f\": 5}",
    "{\"\": 1, \"key with spaces\\t\": \"v\"}",
};

TEST(PreferencesText, WhatIsWrittenReadsBackEqual) {
    for (const char* file : kEdgeFiles) {
        SCOPED_TRACE(file);
        const PreferencesText::Contents first = PreferencesText::Read(file);
        ASSERT_TRUE(first.isObject);
        const std::string written = PreferencesText::Write(first.entries);
        const PreferencesText::Contents again = PreferencesText::Read(written);
        EXPECT_TRUE(again.isObject) << written;
        // The first read may name unreadable values, as the file with true, null and [1] does.
        // They are not in the entries, so the written text has none left.
        EXPECT_TRUE(again.unreadable.empty()) << written;
        EXPECT_EQ(again.entries, first.entries) << written;
        // Writing the same entries a second time must give the same text, so repeated saves do not
        // drift.
        EXPECT_EQ(PreferencesText::Write(again.entries), written);
        EXPECT_EQ(written.find("null"), std::string::npos) << written;
    }
}

TEST(PreferencesText, EachNumberLoadsAsTheTypeThatHoldsItOrIsKeptAsWritten) {
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int, and
    // negating it would give a wider type. A number kept as text need not keep its spelling:
    // 3.5e38, past the largest float, comes back as 3.5e+38.
    const std::pair<const char*, Stored> cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", int(-2147483647 - 1)},
        {"2147483648", KeptNumber{"2147483648"}},
        {"18446744073709551615", KeptNumber{"18446744073709551615"}},
        {"7.0", 7.0f},
        {"0.35", 0.35f},
        {"3.4028234663852886e38", 3.4028234663852886e38f},
        {"3.5e38", KeptNumber{"3.5e+38"}},
        {"-1e39", KeptNumber{"-1e+39"}},
        {"\"7\"", std::string("7")},
    };
    for (const auto& [json, stored] : cases) {
        SCOPED_TRACE(json);
        const PreferencesText::Contents contents = PreferencesText::Read(std::string("{\"k\": ") + json + "}");
        // Stops here when the key is missing, since at() below would throw.
        ASSERT_EQ(contents.entries.count("k"), 1u);
        EXPECT_EQ(contents.entries.at("k"), stored);
    }
}

TEST(PreferencesText, ValuesOfATypeNeverWrittenAreNamedAndLeftOut) {
    const PreferencesText::Contents contents =
        PreferencesText::Read("{\"a\": true, \"b\": null, \"c\": [1, 2], \"d\": {\"e\": 1}, \"f\": 5}");
    EXPECT_EQ(contents.entries, (PreferencesText::Entries{{"f", 5}}));
    std::vector<std::string> named;
    for (const auto& value : contents.unreadable) named.push_back(value.key + "=" + value.json);
    // The kept JSON is compact: [1, 2] in the file is named as [1,2].
    EXPECT_EQ(named, (std::vector<std::string>{"a=true", "b=null", "c=[1,2]", "d={\"e\":1}"}));
}

TEST(PreferencesText, TextThatIsNotOneObjectLoadsNothing) {
    // One bad number refuses the whole text: 1e400 overflows even a double, while the 1e39 of the
    // edge files only overflows a float and loads.
    for (const char* text : {"", "   ", "[]", "7", "\"s\"", "{\"a\": 1", "{\"a\": 1}{}", "{\"a\": 1e400}", "\xff"}) {
        SCOPED_TRACE(text);
        const PreferencesText::Contents contents = PreferencesText::Read(text);
        EXPECT_FALSE(contents.isObject);
        EXPECT_TRUE(contents.entries.empty());
    }
}

TEST(PreferencesText, AStrayByteInAStringTheGameStoredIsReplacedNotThrown) {
    // Neither 0xFE nor 0xFF can occur in UTF-8, so both the key and the value need a replacement,
    // which is U+FFFD, the bytes EF BF BD.
    const std::string written = PreferencesText::Write({{"k\xfe", std::string("v\xff")}});
    const PreferencesText::Contents contents = PreferencesText::Read(written);
    ASSERT_TRUE(contents.isObject) << written;
    EXPECT_EQ(contents.entries, (PreferencesText::Entries{{"k\xEF\xBF\xBD", std::string("v\xEF\xBF\xBD")}}));
}

}  // namespace
}  // namespace rv
