/*
 * Times frames from one time point and paces them by another, a deadline that moves on one period
 * per wait.
 */
#include "app/desktop/FramePacer.h"

#include <thread>

namespace rv {

double FramePacer::BeginFrame(int framesPerSecond) {
    const Clock::time_point now = Clock::now();
    const double elapsed = started_ ? std::chrono::duration<double>(now - frameStart_).count() : 1.0 / framesPerSecond;
    frameStart_ = now;
    started_ = true;
    return elapsed;
}

void FramePacer::WaitForNextFrame(int framesPerSecond) {
    if (framesPerSecond > 0) WaitForNextFrame(1.0 / framesPerSecond);
}

void FramePacer::WaitForNextFrame(double periodSeconds) {
    if (periodSeconds <= 0) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds));
    // Counted from the last deadline, not from now: at a 16 ms period, a frame 10 ms late skips
    // its sleep and the next deadline keeps its place.
    deadline_ += period;
    const Clock::time_point now = Clock::now();
    if (deadline_ < now - period) deadline_ = now;  // too far behind: begin the count again
    std::this_thread::sleep_until(deadline_);
}

void FramePacer::Restart() {
    started_ = false;
    deadline_ = Clock::now();
}

}  // namespace rv
