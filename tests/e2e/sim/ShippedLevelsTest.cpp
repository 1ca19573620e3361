// Every shipped level can be won: the bot plays each from a fresh profile (railvex-sim validate,
// on the Release build) and reaches the finish, and the finger it used drives the level to its
// finish again on this build (under the sanitizers in make test), with the figures the table
// gives. A level whose obstacles leave the locomotive no gap fails here. Where the node build of
// the simulator is there (make web-sim), the same finger drives it too and it must write the
// same trace, byte for byte.
#include <gtest/gtest.h>

#include "tests/e2e/sim/NodeComparison.h"
#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {
namespace {

struct Levels {
    int first, last;
};

void PrintTo(const Levels& l, std::ostream* out) { *out << l.first << "-" << l.last; }

std::vector<std::string> ArgsOf(const nlohmann::json& played) { return played["args"].get<std::vector<std::string>>(); }

// The figures of one level that its trace shows, checked against the bot's own account of it.
void ExpectTheTraceToShowTheFigures(const SimRun& run, const nlohmann::json& played) {
    EXPECT_EQ(run.First("game", "Crash"), nullptr);
    const nlohmann::json* finish = run.First("game", "ReachedFinishLine");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ((*finish)["level"], played["level"]);
    EXPECT_NEAR(run.GameTimeOf("game", "ReachedFinishLine") - run.GameTimeOf("game", "StartGame"),
                played["gameTime"].get<double>(), 1e-6);
    EXPECT_EQ(run.All("game", "PassengerCollected").size(), played["picked"].get<size_t>());
}

class ShippedLevels : public ::testing::TestWithParam<Levels> {};

TEST_P(ShippedLevels, TheBotFinishesEachAndItsFingerDrivesItAgain) {
    const Levels levels = GetParam();
    const Validation validation =
        Validation::Run({"--levels", std::to_string(levels.first) + "-" + std::to_string(levels.last), "--json"});
    ASSERT_EQ(validation.exitCode, 0) << validation.standardError;
    ASSERT_EQ(validation.levels.size(), static_cast<size_t>(levels.last - levels.first + 1));
    for (const nlohmann::json& played : validation.levels) {
        SCOPED_TRACE("level " + played["level"].dump());
        EXPECT_TRUE(played["finished"].get<bool>());
        // Finished means that nothing deadly ever touched the pick-up volume: the gap stays open,
        // and a crossing passes within reach of its obstacle.
        if (!played["clearance"].is_null()) {
            EXPECT_GT(played["clearance"].get<double>(), 0.0);
            EXPECT_LT(played["clearance"].get<double>(), 2.0);
        }
        for (const nlohmann::json& crossing : played["crossings"]) {
            const long press = crossing["resume"], first = crossing["passing"][0], last = crossing["passing"][1];
            EXPECT_LT(crossing["release"].get<long>(), first);
            EXPECT_LE(first, press);
            EXPECT_LE(press, last);
            EXPECT_GE(crossing["window"].get<long>(), 1);
            EXPECT_LE(crossing["window"].get<long>(), last - first + 1);
        }
        const SimRun run = SimRun::Start(ArgsOf(played), SimRun::Content::Shipped);
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        ExpectTheTraceToShowTheFigures(run, played);
        if (SimRun::HasNodeBuild()) ExpectTheNodeBuildTracesTheSame(run, ArgsOf(played), SimRun::Content::Shipped);
    }
}

// Five groups of six, so that ctest -j spreads them over the cores.
INSTANTIATE_TEST_SUITE_P(Every, ShippedLevels,
                         ::testing::Values(Levels{1, 6}, Levels{7, 12}, Levels{13, 18}, Levels{19, 24}, Levels{25, 30}),
                         [](const ::testing::TestParamInfo<Levels>& info) {
                             return "Levels" + std::to_string(info.param.first) + "To" +
                                    std::to_string(info.param.last);
                         });

}  // namespace
}  // namespace rv::e2e
