#include "app/desktop/ProcessStart.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace rv {

namespace {
constexpr int kStartTimeField = 22;  // counted from 1, as proc(5) counts them

std::string FirstLineOf(const char* file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The start in ticks since boot. The command name (field 2) is in parentheses and may hold
// spaces and parentheses itself, so the fields are counted from the last ')'.
std::optional<long long> StartTicks(const std::string& stat) {
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number < kStartTimeField; ++number)
        if (!(fields >> field)) return std::nullopt;
    long long ticks = 0;
    if (!(fields >> ticks) || ticks < 0) return std::nullopt;
    return ticks;
}

// Nanoseconds on a processor plus nanoseconds waiting for one.
std::optional<double> ScheduledSeconds(const std::string& schedstat) {
    std::istringstream fields(schedstat);
    long long running = 0, waiting = 0;
    if (!(fields >> running >> waiting) || running < 0 || waiting < 0) return std::nullopt;
    return double(running + waiting) * 1e-9;
}
}  // namespace

std::optional<double> ProcessStart::SecondsSinceStart(const std::string& stat, const std::string& schedstat,
                                                      double bootClockNow, long ticksPerSecond) {
    const std::optional<long long> ticks = StartTicks(stat);
    const std::optional<double> scheduled = ScheduledSeconds(schedstat);
    if (!ticks || !scheduled || ticksPerSecond <= 0) return std::nullopt;
    // The tick count is rounded down, so the start lies within the tick after it.
    const double sinceTickAfter = bootClockNow - double(*ticks + 1) / double(ticksPerSecond);
    return std::max({*scheduled, sinceTickAfter, 0.0});
}

ProcessStart::Clock::time_point ProcessStart::Estimate() {
    const Clock::time_point now = Clock::now();
    timespec boot{};
    if (clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return now;
    const std::optional<double> seconds =
        SecondsSinceStart(FirstLineOf("/proc/self/stat"), FirstLineOf("/proc/self/schedstat"),
                          double(boot.tv_sec) + double(boot.tv_nsec) * 1e-9, sysconf(_SC_CLK_TCK));
    if (!seconds) return now;
    return now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*seconds));
}

}  // namespace rv
