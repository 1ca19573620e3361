// Near misses in a real drive: the first shipped level driven to its finish by the finger of the
// shipped-levels test, which brushes past its obstacles and halts before some of them.
#include <gtest/gtest.h>

#include <map>

#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {
namespace {

TEST(SimTimeline, ANearMissShowsOnlyAtTheNextHaltOrStopTriggerOnceEach) {
    const SimRun run =
        SimRun::Start({"--set", "LEVEL_V2=1", "--tap", "1:StartButtonClick", "--hold", "2-480,551-1121,1162-4999",
                       "--frames", "5000", "--until", "game:ReachedFinishLine", "--state-every", "1"},
                      SimRun::Content::Shipped);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    std::map<long, double> speedAt;
    for (const auto& s : run.All("state")) speedAt[s.value("f", -1L)] = s.value("speed", -1.0);
    std::map<long, int> stopsAt;
    for (const auto& s : run.All("game", "StopObstacle")) ++stopsAt[s.value("f", -1L)];

    const auto labels = run.All("game", "NearMiss");
    ASSERT_GE(labels.size(), 2u) << "the drive brushes past its obstacles";
    std::map<long, int> labelsAt;
    for (const auto& label : labels) {
        const long f = label.value("f", -1L);
        ++labelsAt[f];
        const bool atStopTrigger = stopsAt.count(f) > 0;
        const bool atHalt = speedAt.count(f) && speedAt[f] == 0.0 && speedAt.count(f - 1) && speedAt[f - 1] > 0.0;
        EXPECT_TRUE(atStopTrigger || atHalt) << "a label at frame " << f << " with no check there";
    }
    for (const auto& [frame, count] : labelsAt) EXPECT_EQ(count, 1) << "frame " << frame << ": one label per check";
}

}  // namespace
}  // namespace rv::e2e
