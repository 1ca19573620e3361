/*
 * Checks which scripted taps ScriptOptions hands out for a frame, both for taps parsed from
 * command-line words and for taps added between lookups. Taps for one frame keep the order in
 * which they were added, whatever order the frames were named in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/ScriptOptions.h"

namespace rv {
namespace {

// TapsAt fills the list with pointers to taps. Their names are copied out, so a result can be
// compared by value and does not depend on the script afterwards.
std::vector<std::string> NamesOfTapsAt(const ScriptOptions& script, long frame) {
    std::vector<const ScriptOptions::Tap*> taps;
    script.TapsAt(frame, taps);
    std::vector<std::string> names;
    for (const ScriptOptions::Tap* tap : taps) names.push_back(tap->handlerName);
    return names;
}

ScriptOptions Parsed(const std::vector<std::string>& args) {
    ScriptOptions script;
    // Take moves the index past an option's value; the loop's own step then leads to the next
    // option.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string error;
        EXPECT_TRUE(script.Take(args, i, error)) << args[i];
        EXPECT_EQ(error, "");
    }
    return script;
}

TEST(ScriptOptionsTaps, EachFrameGetsItsOwnTapsInTheOrderGivenWhateverOrderTheFramesCameIn) {
    // Frame 90 is named first, third and last, with smaller frames in between, so sorting by frame
    // must not disturb the order within it.
    const ScriptOptions script = Parsed({"--tap", "90:CollectButton", "--tap", "30:StartButtonClick", "--tap",
                                         "90:NoThanks", "--tap", "60:ShopButton", "--tap", "90:CloseShop"});
    const struct {
        long frame;
        std::vector<std::string> names;
    } cases[] = {
        {29, {}},
        {30, {"StartButtonClick"}},
        {31, {}},
        {60, {"ShopButton"}},
        {90, {"CollectButton", "NoThanks", "CloseShop"}},
        {91, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(NamesOfTapsAt(script, c.frame), c.names) << "frame " << c.frame;
}

TEST(ScriptOptionsTaps, TapsAddedWhileTheRunPlaysAreFoundToo) {
    ScriptOptions script;
    script.AddTap(30, "StartButtonClick");
    EXPECT_EQ(NamesOfTapsAt(script, 30), std::vector<std::string>{"StartButtonClick"});
    // A lookup has already been made, so this tap and the next must be found even if the first
    // lookup put the taps in order.
    script.AddTap(1965, "CollectButton");
    script.AddTap(20, "NoThanks");  // a frame before those already looked at
    EXPECT_EQ(NamesOfTapsAt(script, 1965), std::vector<std::string>{"CollectButton"});
    EXPECT_EQ(NamesOfTapsAt(script, 20), std::vector<std::string>{"NoThanks"});
    script.AddTap(1965, "StartButtonClick");
    EXPECT_EQ(NamesOfTapsAt(script, 1965), (std::vector<std::string>{"CollectButton", "StartButtonClick"}));
    EXPECT_TRUE(NamesOfTapsAt(script, 1966).empty());
}

}  // namespace
}  // namespace rv
