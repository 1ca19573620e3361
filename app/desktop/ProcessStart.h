#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace rv {

// When this process began, on the steady clock: the time before main (the loader mapping and
// relocating the libraries, the static constructors) belongs to the start-up a player waits
// through, so the benchmark's first frame counts from here, not from main. The kernel counts
// from the fork that made the process, so a launcher that execs the game (taskset) is counted in.
class ProcessStart {
public:
    using Clock = std::chrono::steady_clock;

    // Read from /proc/self; where it cannot be read (no /proc), the moment of the call.
    static Clock::time_point Estimate();

    // Seconds since the process began, from its /proc/self/stat line, its /proc/self/schedstat
    // line, the boot clock's reading now and the clock ticks per second. The stat line gives the
    // start in whole ticks (a hundredth of a second), the schedstat line the nanoseconds the
    // process ran and waited to run: the larger of the two is the start, exact when nothing
    // blocked before main and within a tick when something did. Nothing when a line does not
    // read as it should.
    static std::optional<double> SecondsSinceStart(const std::string& stat, const std::string& schedstat,
                                                   double bootClockNow, long ticksPerSecond);
};

}  // namespace rv
