#include <time.h>

#include <gtest/gtest.h>

#include "app/desktop/ProcessStart.h"

namespace rv {
namespace {

constexpr long kTicksPerSecond = 100;

// A /proc/self/stat line with the given command name and start tick (field 22); the other
// fields hold numbers that differ from the start, so reading the wrong field shows.
std::string StatLine(const std::string& name, long long startTicks) {
    std::string line = "4242 (" + name + ") S";
    for (int field = 4; field < 22; ++field) line += " " + std::to_string(field * 1000);
    return line + " " + std::to_string(startTicks) + " 5000 6000";
}

TEST(ProcessStart, TheLaterOfTheTickAndTheScheduledTimeCountsAsTheStart) {
    struct Case {
        const char* what;
        std::string stat, schedstat;
        double bootNow;
        double since;
    } cases[] = {
        // Started in tick 9990 (99.90 s after boot), boot clock now 100.1 s: at least 0.19 s ago.
        {"ran less than the ticks say: it blocked", StatLine("railvex", 9990), "50000000 1000000 3", 100.1, 0.19},
        {"ran longer than the tick after its start", StatLine("railvex", 9990), "180000000 25000000 7", 100.1, 0.205},
        {"a name with spaces and parentheses", StatLine("rail ) (vex", 9990), "1000 0 1", 100.1, 0.19},
        {"the boot clock inside the start tick", StatLine("railvex", 10020), "1000 0 1", 100.205, 1e-6},
    };
    for (const Case& c : cases) {
        const std::optional<double> since =
            ProcessStart::SecondsSinceStart(c.stat, c.schedstat, c.bootNow, kTicksPerSecond);
        ASSERT_TRUE(since) << c.what;
        EXPECT_NEAR(*since, c.since, 1e-6) << c.what;
    }
}

TEST(ProcessStart, LinesThatDoNotReadAsTheKernelWritesThemGiveNothing) {
    const std::string stat = StatLine("railvex", 9990);
    EXPECT_FALSE(ProcessStart::SecondsSinceStart("4242 railvex S 1 2 3", "1000 0 1", 100.2, kTicksPerSecond));
    EXPECT_FALSE(ProcessStart::SecondsSinceStart("4242 (railvex) S 1 2 3", "1000 0 1", 100.2, kTicksPerSecond));
    EXPECT_FALSE(ProcessStart::SecondsSinceStart(stat, "", 100.2, kTicksPerSecond));
    EXPECT_FALSE(ProcessStart::SecondsSinceStart(stat, "running", 100.2, kTicksPerSecond));
    EXPECT_FALSE(ProcessStart::SecondsSinceStart(stat, "1000 0 1", 100.2, 0));
}

// This test process has run on its main thread since it began, so its start lies at least that
// thread's processor time back.
TEST(ProcessStart, ThisProcessBeganBeforeItsMainThreadRan) {
    timespec cpu{};
    ASSERT_EQ(clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu), 0);
    const auto before = ProcessStart::Clock::now();
    const double since = std::chrono::duration<double>(before - ProcessStart::Estimate()).count();
    EXPECT_GE(since, double(cpu.tv_sec) + double(cpu.tv_nsec) * 1e-9);
    EXPECT_LT(since, 3600.0);
}

}  // namespace
}  // namespace rv
