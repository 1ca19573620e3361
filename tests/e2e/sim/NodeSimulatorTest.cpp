// The WebAssembly build of the simulator under node (make web-sim) plays the same game as the
// native one: the same runs give byte-equal traces, real time included, since both step a fixed
// 1/60 s. Every shipped level is driven to its finish, a crash is revived through a watched
// video, the template browser is stepped through and a crash is played with the log on screen.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "tests/e2e/sim/RunScripts.h"
#include "tests/e2e/sim/ShippedDrives.h"
#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {
namespace {

struct Script {
    std::vector<std::string> args;
    SimRun::Content content = SimRun::Content::Shipped;
    std::string needs;  // what the native trace must show for the run to be worth comparing
};

struct Case {
    std::string name;
    std::function<Script()> script;
};

bool Shows(const SimRun& run, const std::string& needs) {
    const std::size_t colon = needs.find(':');
    return run.First(needs.substr(0, colon), needs.substr(colon + 1)) != nullptr;
}

// The first line where two traces part, with its number, or empty when they are equal.
std::string FirstDifference(const std::string& native, const std::string& node) {
    std::istringstream a(native), b(node);
    std::string lineA, lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "";
        if (!moreA || !moreB || lineA != lineB)
            return "line " + std::to_string(number) + "\n  native: " + (moreA ? lineA : "(ended)") +
                   "\n  node:   " + (moreB ? lineB : "(ended)");
    }
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Drive& drive : kShippedDrives)
        cases.push_back({"Level" + std::to_string(drive.level), [drive] {
                             return Script{drive.Args(), SimRun::Content::Shipped, "game:ReachedFinishLine"};
                         }});
    cases.push_back({"RevivedThroughAWatchedVideo", [] {
                         const Offered offered = CrashOnTheGate();
                         const long tap = offered.shown + 70;
                         return Script{
                             Joined(offered.args, {"--tap", TapAt(tap, "OnContinueButtonClick"), "--hold",
                                                   Span(tap + 1, tap + 600), "--frames", std::to_string(tap + 600)}),
                             SimRun::Content::TestLevels, "game:Revive"};
                     }});
    cases.push_back({"TemplateBrowser", [] {
                         std::vector<std::string> args = {"--browse", "--frames", "90"};
                         for (long frame = 5; frame < 90; frame += 4)
                             args = Joined(args, {"--tap", TapAt(frame, "NEXT")});
                         return Script{args, SimRun::Content::Shipped, "browse:"};
                     }});
    cases.push_back({"CrashWithTheLogOnScreen", [] {
                         return Script{{"--log", "--set", "LEVEL_V2=1", "--tap", "30:NoThanks", "--tap",
                                        "45:StartButtonClick", "--hold", "46-1500", "--frames", "1500"},
                                       SimRun::Content::Shipped,
                                       "game:Crash"};
                     }});
    return cases;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class NodeSimulator : public ::testing::TestWithParam<Case> {};

TEST_P(NodeSimulator, TracesTheSameRunByteForByte) {
    if (!SimRun::HasNodeBuild()) GTEST_SKIP() << SimRun::WhyNoNodeBuild();
    const Script script = GetParam().script();
    // The state of every fourth frame too: speed, distance, the camera's angles and field of view.
    const std::vector<std::string> args = Joined(script.args, {"--state-every", "4"});
    const SimRun native = SimRun::Start(args, script.content, SimRun::Build::Native);
    ASSERT_EQ(native.exitCode, 0) << native.standardError;
    ASSERT_TRUE(Shows(native, script.needs)) << "the run no longer reaches " << script.needs;
    const SimRun node = SimRun::Start(args, script.content, SimRun::Build::Node);
    ASSERT_EQ(node.exitCode, 0) << node.standardError;
    const std::string difference = FirstDifference(native.trace, node.trace);
    EXPECT_TRUE(difference.empty()) << "the traces part at " << difference;
}

INSTANTIATE_TEST_SUITE_P(Runs, NodeSimulator, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace rv::e2e
