// One simulator process plays fifty runs by itself (--soak): every kind of run end and every
// visit between runs comes round, no run hangs, and the sanitizers report nothing. `make soak`
// plays five hundred and also measures the memory.
#include <gtest/gtest.h>

#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {
namespace {

TEST(SimSoak, FiftyRunsInOneProcessMeetEveryScreen) {
    const SimRun run = SimRun::Start({"--soak", "50"});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError.find("runtime error"), std::string::npos) << run.standardError;
    const nlohmann::json* soak = run.First("soak");
    ASSERT_NE(soak, nullptr);
    EXPECT_EQ((*soak)["runs"], 50);
    EXPECT_EQ(run.All("game", "StartGame").size(), 51u) << "the fifty runs and the start of the next";
    for (const char* seen : {"crashes", "revives", "finishes", "retries", "shopVisits", "settingsVisits"})
        EXPECT_GT((*soak)[seen].get<long>(), 0) << seen;
    EXPECT_EQ((*soak)["finishes"].get<long>() + (*soak)["retries"].get<long>(), 50)
        << "every run but a retried one ends at the finish";
    EXPECT_GT((*soak)["rssKbAtRun50"].get<long>(), 0);
}

}  // namespace
}  // namespace rv::e2e
