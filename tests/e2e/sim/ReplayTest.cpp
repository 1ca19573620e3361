// Record and replay: a run recorded by the simulator, scripted or played by the bot, replays to
// the same trace, on this build and on the node build; a recording of other content, or one that is not
// whole, is refused with exit code 2.
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/e2e/common/ChildProcess.h"
#include "tests/e2e/sim/RunScripts.h"
#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {
namespace {

namespace fs = std::filesystem;

fs::path RecordingFile(const std::string& name) { return ScratchFolder("replay") / (name + ".jsonl"); }

// The trace without the real time, which is the one thing two runs never share.
std::vector<nlohmann::json> WithoutRealTime(const SimRun& run) {
    std::vector<nlohmann::json> events = run.events;
    for (nlohmann::json& event : events) event.erase("rt");
    return events;
}

void ExpectTheSameTrace(const SimRun& recorded, const SimRun& replayed) {
    const auto expected = WithoutRealTime(recorded), actual = WithoutRealTime(replayed);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(actual[i], expected[i]) << "event " << i;
}

struct Recorded {
    const char* name;
    std::function<std::vector<std::string>()> args;
    SimRun::Content content;
    std::string needs;  // an event the run must reach, so that it replays something worth it
};

const Recorded kRuns[] = {
    // The bot plays from the menu as a player would: its recording holds only what it fed the game.
    {"BotFinishesLevelOne",
     [] {
         return std::vector<std::string>{"--set", "LEVEL_V2=1", "--bot", "--until", "game:ReachedFinishLine"};
     },
     SimRun::Content::Shipped, "game:ReachedFinishLine"},
    {"BotFromLevelSevenPastItsOffer",
     [] {
         return std::vector<std::string>{"--set", "LEVEL_V2=7", "--bot", "--frames", "900"};
     },
     SimRun::Content::Shipped, "game:StartGame"},
    {"RevivedThroughAWatchedVideo",
     [] {
         const Offered offered = CrashOnTheGate();
         const long tap = offered.shown + 70;
         return Joined(offered.args, {"--tap", TapAt(tap, "OnContinueButtonClick"), "--hold", Span(tap + 1, tap + 600),
                                      "--frames", std::to_string(tap + 600)});
     },
     SimRun::Content::TestLevels, "game:Revive"},
    // Stored progress the replay has to bring along: its profile starts empty.
    {"FromStoredProgressWithoutAds",
     [] {
         return std::vector<std::string>{"--set",          "LEVEL_V2=3",  "--set",      "COINS_V2=2500",
                                         "--interstitial", "unavailable", "--rewarded", "unavailable",
                                         "--tap",          "30:NoThanks", "--tap",      "45:StartButtonClick",
                                         "--hold",         "46-1500",     "--frames",   "1600"};
     },
     SimRun::Content::Shipped, "game:Crash"},
    {"TemplateBrowserWithTheLog",
     [] {
         std::vector<std::string> args = {"--browse", "--log", "--frames", "60"};
         for (long frame = 5; frame < 60; frame += 6) args = Joined(args, {"--tap", TapAt(frame, "NEXT")});
         return args;
     },
     SimRun::Content::Shipped, "browse:"},
};

void PrintTo(const Recorded& run, std::ostream* out) { *out << run.name; }

class SimReplay : public ::testing::TestWithParam<Recorded> {};

TEST_P(SimReplay, ReplaysToTheRecordedTrace) {
    const Recorded& run = GetParam();
    const fs::path file = RecordingFile(run.name);
    const SimRun recorded = SimRun::Start(Joined(run.args(), {"--record", file.string()}), run.content);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.standardError;
    const auto colon = run.needs.find(':');
    ASSERT_NE(recorded.First(run.needs.substr(0, colon), run.needs.substr(colon + 1)), nullptr)
        << "the run no longer reaches " << run.needs;

    const SimRun replayed = SimRun::Start({"--replay", file.string()}, run.content);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.standardError;
    ExpectTheSameTrace(recorded, replayed);
}

// A recording made by one build replays on the other: native on node, node on native. A bot's
// recording holds what a script's does (the finger and named taps), and the node build has no
// bot: the scripted runs stand for it here.
TEST_P(SimReplay, ReplaysOnTheOtherBuild) {
    if (!SimRun::HasNodeBuild()) GTEST_SKIP() << SimRun::WhyNoNodeBuild();
    const Recorded& run = GetParam();
    const std::vector<std::string> args = run.args();
    if (std::find(args.begin(), args.end(), "--bot") != args.end()) GTEST_SKIP() << "the node build has no bot";
    const fs::path native = RecordingFile(std::string(run.name) + "-native");
    const SimRun recorded = SimRun::Start(Joined(args, {"--record", native.string()}), run.content);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.standardError;
    const SimRun onNode = SimRun::Start({"--replay", native.string()}, run.content, SimRun::Build::Node);
    ASSERT_EQ(onNode.exitCode, 0) << onNode.standardError;
    ExpectTheSameTrace(recorded, onNode);

    const fs::path node = RecordingFile(std::string(run.name) + "-node");
    const SimRun recordedOnNode =
        SimRun::Start(Joined(args, {"--record", node.string()}), run.content, SimRun::Build::Node);
    ASSERT_EQ(recordedOnNode.exitCode, 0) << recordedOnNode.standardError;
    const SimRun onNative = SimRun::Start({"--replay", node.string()}, run.content);
    ASSERT_EQ(onNative.exitCode, 0) << onNative.standardError;
    ExpectTheSameTrace(recordedOnNode, onNative);
}

INSTANTIATE_TEST_SUITE_P(Runs, SimReplay, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<Recorded>& info) { return info.param.name; });

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void Write(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const std::string& line : lines) out << line << "\n";
}

// A short recorded run of level 1, and the recording's lines.
std::vector<std::string> RecordedLines(const fs::path& file) {
    const SimRun run = SimRun::Start({"--tap", "20:NoThanks", "--tap", "40:StartButtonClick", "--hold", "46-200",
                                      "--frames", "240", "--record", file.string()},
                                     SimRun::Content::Shipped);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    return Lines(file);
}

TEST(SimReplayRefuses, ARecordingOfOtherContentNamingBothDigests) {
    const fs::path file = RecordingFile("shipped");
    const std::vector<std::string> lines = RecordedLines(file);
    ASSERT_GT(lines.size(), 2u);
    const std::string recordedDigest = nlohmann::json::parse(lines.front())["content"];

    const SimRun replayed = SimRun::Start({"--replay", file.string()}, SimRun::Content::TestLevels);
    EXPECT_EQ(replayed.exitCode, 2);
    EXPECT_NE(replayed.standardError.find("recorded on other content"), std::string::npos) << replayed.standardError;
    EXPECT_NE(replayed.standardError.find(recordedDigest), std::string::npos) << replayed.standardError;
    EXPECT_EQ(replayed.standardError.find(recordedDigest), replayed.standardError.rfind(recordedDigest))
        << "the content played has a digest of its own: " << replayed.standardError;
    EXPECT_TRUE(replayed.All("game").empty()) << "nothing of the game is played";
}

// What the simulator itself finds: a file cut short, a run that went another way, and options
// that would replay something else than the recording.
TEST(SimReplayRefuses, WhatItCannotReplayAsRecorded) {
    const fs::path file = RecordingFile("whole");
    const std::vector<std::string> lines = RecordedLines(file);
    ASSERT_GT(lines.size(), 3u);

    const fs::path cut = RecordingFile("cut");
    Write(cut, std::vector<std::string>(lines.begin(), lines.end() - 1));
    const SimRun cutShort = SimRun::Start({"--replay", cut.string()}, SimRun::Content::Shipped);
    EXPECT_EQ(cutShort.exitCode, 2);
    EXPECT_NE(cutShort.standardError.find("line " + std::to_string(lines.size() - 1)), std::string::npos)
        << cutShort.standardError;
    EXPECT_NE(cutShort.standardError.find("cut short"), std::string::npos) << cutShort.standardError;

    // The finger held a frame longer than it was: the run's end is not the recorded one.
    std::vector<std::string> later = lines;
    for (std::string& line : later) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event.value("finger", "") == "up") {
            event["f"] = event["f"].get<long>() + 30;
            line = event.dump();
        }
    }
    const fs::path moved = RecordingFile("moved");
    Write(moved, later);
    const SimRun drifted = SimRun::Start({"--replay", moved.string()}, SimRun::Content::Shipped);
    EXPECT_EQ(drifted.exitCode, 1);
    EXPECT_NE(drifted.standardError.find("went another way"), std::string::npos) << drifted.standardError;
    // Stopped before its end, a replay has no end to compare.
    const SimRun stopped =
        SimRun::Start({"--replay", moved.string(), "--until", "game:StartGame"}, SimRun::Content::Shipped);
    EXPECT_EQ(stopped.exitCode, 0) << stopped.standardError;
    EXPECT_LT(stopped.Summary().value("frames", 0L), 240);

    for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{{"--hold", "0-10"},
                                                                                       {"--seed", "4"},
                                                                                       {"--set", "LEVEL_V2=2"},
                                                                                       {"--profile", "."},
                                                                                       {"--vibrator", "no"},
                                                                                       {"--watch"},
                                                                                       {"--bot"}}) {
        const SimRun run = SimRun::Start(Joined({"--replay", file.string()}, extra), SimRun::Content::Shipped);
        EXPECT_EQ(run.exitCode, 2) << extra[0];
        EXPECT_NE(run.standardError.find("--replay"), std::string::npos) << run.standardError;
    }
}

}  // namespace
}  // namespace rv::e2e
