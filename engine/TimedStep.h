#pragma once
#include <algorithm>

#include "engine/Sequence.h"
#include "engine/Time.h"

namespace rv {

// The timed interpolation step that every "OverTime" sequence uses:
//   for (TimedStep step(0.5f); step.Continues(); co_await step.Advance())
//       value = Lerp(from, to, step.Fraction());
// The first step runs in the frame the loop begins (fraction 0); each step adds the frame's
// delta to the elapsed time and waits one frame; steps go on while elapsed <= duration.
class TimedStep {
public:
    enum class Clock { Game, Real };
    explicit TimedStep(float duration, Clock clock = Clock::Game) : duration_(duration), clock_(clock) {}

    bool Continues() const { return elapsed_ <= duration_; }
    float Elapsed() const { return elapsed_; }
    float Fraction() const { return duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f; }
    NextFrame Advance() {
        elapsed_ += clock_ == Clock::Game ? Time::DeltaTime() : Time::UnscaledDeltaTime();
        return {};
    }

private:
    float duration_;
    Clock clock_;
    float elapsed_ = 0;
};

}  // namespace rv
