// Every shipped level can be won: a scripted finger that stops before the crossings it cannot yet
// pass drives each one to the finish line without a crash. A level whose obstacles leave no gap
// for the locomotive fails here. Where the node build of the simulator is there (make web-sim),
// it drives each level too and must write the same trace, byte for byte.
#include <gtest/gtest.h>

#include "tests/e2e/sim/NodeComparison.h"
#include "tests/e2e/sim/ShippedDrives.h"
#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {
namespace {

class ShippedLevels : public ::testing::TestWithParam<Drive> {};

TEST_P(ShippedLevels, CanBeDrivenToTheFinish) {
    const Drive& d = GetParam();
    const SimRun run = SimRun::Start(d.Args(), SimRun::Content::Shipped);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.First("game", "Crash"), nullptr);
    const nlohmann::json* finish = run.First("game", "ReachedFinishLine");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ((*finish)["level"], d.level);
    if (SimRun::HasNodeBuild()) ExpectTheNodeBuildTracesTheSame(run, d.Args(), SimRun::Content::Shipped);
}

INSTANTIATE_TEST_SUITE_P(Every, ShippedLevels, ::testing::ValuesIn(kShippedDrives),
                         [](const ::testing::TestParamInfo<Drive>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace rv::e2e
