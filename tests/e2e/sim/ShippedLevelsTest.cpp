// Every shipped level can be won: a scripted finger that stops before the crossings it cannot yet
// pass drives each one to the finish line without a crash. A level whose obstacles leave no gap
// for the locomotive fails here.
#include <gtest/gtest.h>

#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {
namespace {

TEST(ShippedLevels, EachCanBeDrivenToTheFinish) {
    struct Case { int level; std::string holds; };
    const Case cases[] = {
        {1, "2-480,551-1121,1162-4999"},
        {2, "2-431,562-1085,1096-1627,1728-4999"},
        {3, "2-479,580-1182,1208-4999"},
        {4, "2-427,513-926,967-1900,1941-4999"},
        {5, "2-4999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const SimRun run = SimRun::Start({"--set", "LEVEL_V2=" + std::to_string(c.level), "--tap", "1:StartButtonClick",
                                          "--hold", c.holds, "--frames", "5000", "--until", "game:ReachedFinishLine"},
                                         SimRun::Content::Shipped);
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        EXPECT_EQ(run.First("game", "Crash"), nullptr);
        const nlohmann::json* finish = run.First("game", "ReachedFinishLine");
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ((*finish)["level"], c.level);
    }
}

}  // namespace
}  // namespace rv::e2e
