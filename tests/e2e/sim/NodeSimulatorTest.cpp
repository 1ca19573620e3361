// The WebAssembly build of the simulator under node (make web-sim) plays the same game as the
// native one, trace byte for byte. ShippedLevels compares every shipped level driven to its
// finish by the bot's finger; these runs add the state of every frame (speed, distance, the camera's angles and
// field of view) through a finish, a crash revived through a watched video and a crash with the
// log on screen, and the template browser stepped through every template.
#include <gtest/gtest.h>

#include <functional>

#include "tests/e2e/sim/NodeComparison.h"
#include "tests/e2e/sim/RunScripts.h"
#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {
namespace {

struct Script {
    std::vector<std::string> args;
    SimRun::Content content = SimRun::Content::Shipped;
    std::string needs;  // "ev:what" that the native trace must show for the run to be worth comparing
};

struct Case {
    std::string name;
    std::function<Script()> script;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

bool Shows(const SimRun& run, const std::string& needs) {
    const std::size_t colon = needs.find(':');
    return run.First(needs.substr(0, colon), needs.substr(colon + 1)) != nullptr;
}

const std::vector<std::string> kEveryFrame = {"--state-every", "1"};

const Case kCases[] = {
    {"FinishWithEveryFrame",
     [] {
         const Validation bot = Validation::Run({"--levels", "1", "--json"});
         const std::vector<std::string> drive = bot.levels.empty()
                                                    ? std::vector<std::string>{}
                                                    : bot.levels.front()["args"].get<std::vector<std::string>>();
         return Script{Joined(drive, kEveryFrame), SimRun::Content::Shipped, "game:ReachedFinishLine"};
     }},
    {"RevivedThroughAWatchedVideo",
     [] {
         const Offered offered = CrashOnTheGate();
         const long tap = offered.shown + 70;
         return Script{Joined(offered.args, Joined({"--tap", TapAt(tap, "OnContinueButtonClick"), "--hold",
                                                    Span(tap + 1, tap + 600), "--frames", std::to_string(tap + 600)},
                                                   kEveryFrame)),
                       SimRun::Content::TestLevels, "game:Revive"};
     }},
    {"CrashWithTheLogOnScreen",
     [] {
         return Script{Joined({"--log", "--set", "LEVEL_V2=1", "--tap", "30:NoThanks", "--tap", "45:StartButtonClick",
                               "--hold", "46-1500", "--frames", "1500"},
                              kEveryFrame),
                       SimRun::Content::Shipped, "game:Crash"};
     }},
    {"TemplateBrowser",
     [] {
         std::vector<std::string> args = {"--browse", "--frames", "90"};
         for (long frame = 5; frame < 90; frame += 4) args = Joined(args, {"--tap", TapAt(frame, "NEXT")});
         return Script{args, SimRun::Content::Shipped, "browse:"};
     }},
};

class NodeSimulator : public ::testing::TestWithParam<Case> {};

TEST_P(NodeSimulator, TracesTheSameRunByteForByte) {
    if (!SimRun::HasNodeBuild()) GTEST_SKIP() << SimRun::WhyNoNodeBuild();
    const Script script = GetParam().script();
    const SimRun native = SimRun::Start(script.args, script.content);
    ASSERT_EQ(native.exitCode, 0) << native.standardError;
    ASSERT_TRUE(Shows(native, script.needs)) << "the run no longer reaches " << script.needs;
    ExpectTheNodeBuildTracesTheSame(native, script.args, script.content);
}

// The bot plans in copies of the process, which node cannot make: the node build says so.
TEST(NodeSimulatorBot, IsRefusedSayingWhereItRuns) {
    if (!SimRun::HasNodeBuild()) GTEST_SKIP() << SimRun::WhyNoNodeBuild();
    const SimRun run = SimRun::Start({"--bot", "--frames", "60"}, SimRun::Content::Shipped, SimRun::Build::Node);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.standardError.find("native railvex-sim"), std::string::npos) << run.standardError;
}

INSTANTIATE_TEST_SUITE_P(Runs, NodeSimulator, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace rv::e2e
