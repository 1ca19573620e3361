// The simulator's command line: bad arguments name the option; the summary closes every run.
#include <gtest/gtest.h>

#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {
namespace {

// Runs the simulator once per row and looks for the row's text anywhere in standard error, so a
// longer entry such as "--set LEVEL_V2" also requires the key to be named, not just the option.
TEST(SimOptions, BadArgumentsExitTwoNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // Some rows fail on the value's form, others on its meaning. The bytes \xff and a lone \xc3
    // are not valid UTF-8; 99999999999 does not fit a 32-bit integer; a tap at frame 5 falls
    // inside the hold 0-10. /dev/full opens but refuses every write, so that row fails on writing
    // the trace, not on opening it.
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames"},
        {{"--hold", "5-2"}, "--hold"},
        {{"--tap", "12"}, "--tap"},
        {{"--rewarded", "maybe"}, "--rewarded"},
        {{"--hold", "0-10", "--tap", "5:StartButtonClick"}, "--tap"},
        {{"--bogus", "1"}, "--bogus"},
        {{"--tap", "5:Start\xff"}, "--tap"},
        {{"--set", "KW_SELECTEDITEM_V2=train\xc3"}, "--set"},
        {{"--tap", "5:NoSuchHandler"}, "--tap 5:NoSuchHandler"},
        {{"--until", "nosuchevent:x"}, "--until"},
        {{"--set", "LEVEL_V2=99999999999"}, "--set LEVEL_V2"},
        {{"--set", "LEVEL_V2=1.5"}, "--set LEVEL_V2"},
        {{"--set", "NOSUCHKEY=5"}, "--set"},
        {{"--trace", "/dev/full", "--frames", "5"}, "--trace"},
        {{"--profile", ""}, "--profile"},
        {{"--soak", "0"}, "--soak"},
        {{"--soak", "5", "--hold", "0-10"}, "--soak"},
        {{"--bot", "--hold", "0-10"}, "--bot"},
        {{"--bot", "--tap", "5:StartButtonClick"}, "--bot"},
        {{"--bot", "--watch"}, "--bot"},
    };
    for (const Case& c : cases) {
        const SimRun run = SimRun::Start(c.args, SimRun::Content::Shipped);
        EXPECT_EQ(run.exitCode, 2) << c.named;
        EXPECT_NE(run.standardError.find(c.named), std::string::npos) << run.standardError;
    }
}

TEST(SimOptions, BadValidateArgumentsExitTwoNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // The rows cover a level below and one above the accepted range, a range written backwards, a
    // list with a non-number, the option without its value, and an unknown option.
    const Case cases[] = {
        {{"--levels", "0"}, "--levels"},   {{"--levels", "31"}, "--levels"}, {{"--levels", "7-3"}, "--levels"},
        {{"--levels", "2,x"}, "--levels"}, {{"--levels"}, "--levels"},       {{"--quick"}, "--quick"},
    };
    for (const Case& c : cases) {
        const Validation validation = Validation::Run(c.args);
        EXPECT_EQ(validation.exitCode, 2) << c.named;
        EXPECT_NE(validation.standardError.find(c.named), std::string::npos) << validation.standardError;
        // A refused command line must also yield no level results, so a partial report cannot pass
        // for a valid one.
        EXPECT_TRUE(validation.levels.empty());
    }
}

TEST(SimOptions, AnIdleRunEndsAtTheMenuWithTheSummaryLast) {
    // No --set is given, so the level 1 and 0 coins expected below are what an empty profile
    // starts with.
    const SimRun run = SimRun::Start({"--frames", "30"}, SimRun::Content::Shipped);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    ASSERT_FALSE(run.events.empty());
    const nlohmann::json* loaded = run.First("scene", "loaded");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ((*loaded)["name"], "Game");
    EXPECT_EQ((*loaded)["f"], 0);
    const nlohmann::json& summary = run.Summary();
    EXPECT_EQ(summary["ev"], "summary");
    EXPECT_EQ(summary["frames"], 30);
    EXPECT_EQ(summary["outcome"], "menu");
    EXPECT_EQ(summary["level"], 1);
    EXPECT_EQ(summary["coins"], 0);
    // The timeline tests read frame, game time and real time off arbitrary events, so each event
    // has to carry them, the summary included.
    for (const auto& e : run.events) {
        ASSERT_TRUE(e.contains("f") && e.contains("gt") && e.contains("rt") && e.contains("ev")) << e.dump();
    }
}

TEST(SimOptions, ATapReportsWhetherItHitAButton) {
    // The level's collect button is there but hidden on the menu: a legal tap that misses.
    const SimRun run = SimRun::Start({"--frames", "5", "--tap", "2:StartButtonClick", "--tap", "3:CollectButton"},
                                     SimRun::Content::Shipped);
    // A miss still exits with 0, unlike a tap on an unknown handler, which is refused with 2.
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const auto taps = run.All("tap");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0]["name"], "StartButtonClick");
    EXPECT_TRUE(taps[0]["hit"].get<bool>());
    EXPECT_EQ(taps[0]["f"], 2);
    EXPECT_FALSE(taps[1]["hit"].get<bool>());
    EXPECT_NE(run.First("game", "StartGame"), nullptr);
}

TEST(SimOptions, AMissingLevelFileStopsTheStartNamingIt) {
    const SimRun run = SimRun::Start({"--frames", "5"}, SimRun::Content::MissingLevel);
    // Exit code 3 stands for content that cannot be loaded, which keeps it apart from the 2 of a
    // bad command line.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.standardError.find("levels/level05.json: is missing"), std::string::npos) << run.standardError;
}

TEST(SimOptions, BrokenContentExitsThreeNamingTheFile) {
    const SimRun run = SimRun::Start({"--frames", "5"}, SimRun::Content::Broken);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.standardError.find("levels/level01.json"), std::string::npos) << run.standardError;
}

}  // namespace
}  // namespace rv::e2e
