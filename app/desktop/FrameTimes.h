#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace rv {

// The frame times of a benchmark run and what they sum up to. Room for every frame is made
// before the run, so recording a frame allocates nothing.
class FrameTimes {
public:
    explicit FrameTimes(size_t frames) { seconds_.reserve(frames); }
    void Add(double seconds) { seconds_.push_back(seconds); }
    size_t Count() const { return seconds_.size(); }

    double MedianMs() const { return PercentileMs(50); }
    // The time that this share of frames stays within (nearest rank).
    double PercentileMs(double percent) const;
    double FramesPerSecond() const;
    // "frame time median 4.10 ms, 95th percentile 5.32 ms, 236.4 fps over 600 frames"
    std::string Summary() const;

private:
    std::vector<double> seconds_;
};

}  // namespace rv
