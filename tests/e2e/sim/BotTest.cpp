// The bot (--bot) plays as a player would, from the main menu on, and what it plays is a run
// like any other: the finger it reports plays the same trace again, the same bot run gives the
// same trace every time, and its timing window is where a shifted press still gets past.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/e2e/sim/RunScripts.h"
#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {
namespace {

const std::vector<std::string> kUntilTheFinish = {"--until", "game:ReachedFinishLine"};

// The options after "--bot played: " on the bot's standard error.
std::vector<std::string> PlayedScript(const std::string& standardError) {
    // The marker is 14 characters long, so if it is found at 10 and the line ends at 50, the
    // script is the 26 characters from 24 on. Without a line end, substr stops at the end of the
    // text. The words are split at white space, ready to be passed back as arguments.
    const std::string marker = "--bot played: ";
    const auto at = standardError.find(marker);
    if (at == std::string::npos) return {};
    std::istringstream words(
        standardError.substr(at + marker.size(), standardError.find('\n', at) - at - marker.size()));
    std::vector<std::string> script;
    for (std::string word; words >> word;) script.push_back(word);
    return script;
}

// The crossings passed before the first crash (all of them when there is none).
size_t CrossingsPassedBeforeACrash(const SimRun& run) {
    // Counting stops at the first crash, so crossings passed after a revive would not be included.
    // The defaults given to value() let events without these fields be skipped instead of
    // throwing.
    size_t passed = 0;
    for (const nlohmann::json& e : run.events) {
        if (e.value("ev", "") != "game") continue;
        if (e.value("op", "") == "Crash") break;
        if (e.value("op", "") == "StopObstacle") ++passed;
    }
    return passed;
}

// The held ranges with the one that begins at `press` begun at `shifted` instead.
std::string WithPressMoved(const std::string& holds, long press, long shifted) {
    // With "2-150,180-220", a press of 180 and a shifted one of 175, the result is
    // "2-150,175-220". The whole first number is compared, so a press of 18 leaves 180 alone, and
    // the end of the range stays put. When no range begins at the press, the text comes back
    // unchanged.
    std::istringstream ranges(holds);
    std::string moved, range;
    while (std::getline(ranges, range, ',')) {
        const std::string first = range.substr(0, range.find('-'));
        if (first == std::to_string(press)) range = std::to_string(shifted) + range.substr(first.size());
        moved += (moved.empty() ? "" : ",") + range;
    }
    return moved;
}

// Under the sanitizers in make test: the bot and every copy it plays ahead in.
TEST(SimBot, ItsRunIsTheRunOfTheFingerItReports) {
    const std::vector<std::string> level = {"--set", "LEVEL_V2=1"};
    const SimRun bot = SimRun::Start(Joined(Joined(level, {"--bot"}), kUntilTheFinish), SimRun::Content::Shipped);
    ASSERT_EQ(bot.exitCode, 0) << bot.standardError;
    EXPECT_EQ(bot.First("game", "Crash"), nullptr);
    const nlohmann::json* finish = bot.First("game", "ReachedFinishLine");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ((*finish)["level"], 1);
    const std::vector<std::string> played = PlayedScript(bot.standardError);
    ASSERT_FALSE(played.empty()) << bot.standardError;
    const auto hold = std::find(played.begin(), played.end(), "--hold");
    ASSERT_NE(hold, played.end());
    EXPECT_NE(std::next(hold)->find(','), std::string::npos) << "level 1 is not won without lifting the finger";

    // The replay takes the same --set and stops at the same event as the bot's run; a difference
    // in either could make the traces differ though the finger is the same.
    const SimRun again = SimRun::Start(Joined(Joined(level, played), kUntilTheFinish), SimRun::Content::Shipped);
    ASSERT_EQ(again.exitCode, 0) << again.standardError;
    EXPECT_EQ(again.trace, bot.trace);
}

TEST(SimBot, PlaysLevelAfterLevelTheSameEveryTime) {
    const std::vector<std::string> args = {"--bot", "--frames", "9000"};
    const SimRun first = SimRun::Start(args, SimRun::Content::Shipped, SimRun::Build::Release);
    ASSERT_EQ(first.exitCode, 0) << first.standardError;
    EXPECT_EQ(first.First("game", "Crash"), nullptr);
    const std::vector<nlohmann::json> finishes = first.All("game", "ReachedFinishLine");
    ASSERT_GE(finishes.size(), 3u);
    // Levels count from 1, so the finish at index 0 must be level 1, with none skipped or
    // repeated.
    for (size_t i = 0; i < finishes.size(); ++i) EXPECT_EQ(finishes[i]["level"], i + 1);
    // The last finish may still be uncollected when the frames run out, so one tap fewer than the
    // finishes is enough.
    EXPECT_GE(first.All("tap", "CollectButton").size(), finishes.size() - 1) << "it collects and plays on";
    // One start for the first level and one after each finish: three finishes need four starts.
    // The run must therefore end inside a level, which matters when changing the 9000 frames or
    // the length of a level.
    EXPECT_EQ(first.All("game", "StartGame").size(), finishes.size() + 1);

    const SimRun second = SimRun::Start(args, SimRun::Content::Shipped, SimRun::Build::Release);
    EXPECT_EQ(second.trace, first.trace);
}

TEST(SimBot, TheTimingWindowIsWhereAShiftedPressStillGetsPast) {
    const Validation validation = Validation::Run({"--levels", "2", "--json"});
    ASSERT_EQ(validation.exitCode, 0) << validation.standardError;
    ASSERT_EQ(validation.levels.size(), 1u);
    const nlohmann::json& played = validation.levels.front();
    ASSERT_FALSE(played["crossings"].empty());
    // This points into validation, which has to outlive it. The strict comparison below keeps the
    // earliest of equally narrow crossings, and the level's own window must equal the narrowest
    // one found.
    const nlohmann::json* hardest = &played["crossings"][0];
    for (const nlohmann::json& crossing : played["crossings"])
        if (crossing["window"] < (*hardest)["window"]) hardest = &crossing;
    EXPECT_EQ((*hardest)["window"], played["window"]);

    const long press = (*hardest)["resume"], first = (*hardest)["passing"][0], last = (*hardest)["passing"][1];
    const size_t number = (*hardest)["crossing"];
    std::vector<std::string> args = played["args"].get<std::vector<std::string>>();
    // An iterator into args: the loop below writes each shifted script through it, so args must
    // not grow or shrink in between. The copy in holds keeps the original ranges, so shifts do not
    // add up.
    const auto hold = std::next(std::find(args.begin(), args.end(), "--hold"));
    const std::string holds = *hold;
    struct Shift {
        long to;
        bool passes;
    };
    // Both ends of the passing range are inclusive. For a range of 195 to 204 and a press at 200,
    // frames 195, 200 and 204 must get past and 205 must not.
    std::vector<Shift> shifts = {{first, true}, {press, true}, {last, true}, {last + 1, false}};
    // The frame before the range is tried only if it comes after the release. With the range
    // starting at 195, a release at 190 allows 194, but a release at 194 leaves no room for an
    // earlier press.
    if (first - 1 > (*hardest)["release"].get<long>()) shifts.push_back({first - 1, false});
    for (const Shift& shift : shifts) {
        *hold = WithPressMoved(holds, press, shift.to);
        const SimRun run = SimRun::Start(args, SimRun::Content::Shipped, SimRun::Build::Release);
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        // Getting past crossing 3 means at least three were passed before a crash, so a crash at a
        // later crossing does not count against the shift.
        EXPECT_EQ(CrossingsPassedBeforeACrash(run) >= number, shift.passes) << "pressed again at frame " << shift.to;
    }
}

TEST(SimBot, ValidateNamesALevelNoFingerCanFinish) {
    const Validation validation = Validation::Run({"--levels", "1-2", "--json"}, SimRun::Content::ShutCrossing);
    EXPECT_EQ(validation.exitCode, 1);
    EXPECT_NE(validation.standardError.find("could not finish level 1\n"), std::string::npos)
        << validation.standardError;
    // A level that cannot be finished makes the exit code 1 but does not end the validation: level
    // 2 must still be reported.
    ASSERT_EQ(validation.levels.size(), 2u);
    EXPECT_FALSE(validation.levels[0]["finished"].get<bool>());
    // The empty default makes an absent problem text fail this check with the level printed,
    // instead of throwing.
    EXPECT_NE(validation.levels[0].value("problem", "").find("crossing 1"), std::string::npos) << validation.levels[0];
    EXPECT_TRUE(validation.levels[1]["finished"].get<bool>()) << "level 2 has its crossing open";
}

}  // namespace
}  // namespace rv::e2e
