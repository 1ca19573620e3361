/*
 * Turns the recorded frame times into a nearest-rank percentile, a mean rate and one line of text;
 * an empty run gives zeros.
 */
#include "app/desktop/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace rv {

double FrameTimes::PercentileMs(double percent) const {
    if (seconds_.empty()) return 0;
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    // Of 10 frames, 95 percent gives ceil(9.5) = 10, so index 9, the slowest; the clamp keeps 0
    // percent at index 0.
    const double rank = std::ceil(percent / 100.0 * double(sorted.size()));
    const size_t index = size_t(std::clamp(rank, 1.0, double(sorted.size()))) - 1;
    return sorted[index] * 1000.0;
}

double FrameTimes::FramesPerSecond() const {
    const double total = std::accumulate(seconds_.begin(), seconds_.end(), 0.0);
    return total > 0 ? double(seconds_.size()) / total : 0;
}

std::string FrameTimes::Summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "frame time median %.2f ms, 95th percentile %.2f ms, %.1f fps over %zu frames",
                  MedianMs(), PercentileMs(95), FramesPerSecond(), Count());
    return line;
}

}  // namespace rv
