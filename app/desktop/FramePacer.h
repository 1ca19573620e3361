#pragma once
#include <chrono>

namespace rv {

// Holds the loop to the game's target frame rate: each frame waits out what is left of its
// share of a second. A frame that ran late starts the count afresh instead of rushing the
// next ones to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Marks the start of a frame and returns the real time since the previous one began; the
    // first frame, and the first after a restart, count as one period of the frame rate.
    double BeginFrame(int framesPerSecond);
    void WaitForNextFrame(int framesPerSecond);
    // The same for a frame of a given length (a replay's recorded one).
    void WaitForNextFrame(double periodSeconds);
    // After a pause (an iconified window), the next frame counts from now.
    void Restart();

private:
    Clock::time_point frameStart_ = Clock::now();
    Clock::time_point deadline_ = frameStart_;
    bool started_ = false;
};

}  // namespace rv
