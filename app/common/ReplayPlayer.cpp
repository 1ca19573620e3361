#include "app/common/ReplayPlayer.h"

#include "engine/Runtime.h"

namespace rv {

void ReplayPlayer::Feed(long frame, Runtime& runtime) {
    // Over the window's own size, where the recording has one: the immediate-mode buttons are
    // laid out in the screen's pixels. A recording without one (the simulator's) leaves the
    // window's: its taps name their buttons.
    const auto& screens = recording_.screens;
    while (nextScreen_ < screens.size() && screens[nextScreen_].frame <= frame) ++nextScreen_;
    if (nextScreen_ > 0) runtime.GetUi().SetScreenSize(screens[nextScreen_ - 1].size);
    const auto& finger = recording_.finger;
    for (; nextFinger_ < finger.size() && finger[nextFinger_].frame <= frame; ++nextFinger_) {
        held_ = finger[nextFinger_].held;
        at_ = finger[nextFinger_].at;
    }
    runtime.GetInput().Feed(held_, at_);
}

double ReplayPlayer::Seconds(long frame) {
    const auto& lengths = recording_.frameLengths;
    while (lengths_ < lengths.size() && lengths[lengths_].End() <= frame) ++lengths_;
    if (lengths_ == lengths.size() || lengths[lengths_].first > frame) return ReplayRecording::kFixedFrame;
    return ReplayRecording::SecondsOf(lengths[lengths_].microseconds[size_t(frame - lengths[lengths_].first)]);
}

void ReplayPlayer::TapsAt(long frame, std::vector<const ScriptOptions::Tap*>& out) {
    out.clear();
    const auto& taps = recording_.taps;
    while (nextTap_ < taps.size() && taps[nextTap_].frame < frame) ++nextTap_;
    for (size_t i = nextTap_; i < taps.size() && taps[i].frame == frame; ++i) out.push_back(&taps[i]);
}

bool ReplayPlayer::ClosesAdAt(long frame) {
    const auto& closes = recording_.adCloses;
    while (nextAdClose_ < closes.size() && closes[nextAdClose_] < frame) ++nextAdClose_;
    return nextAdClose_ < closes.size() && closes[nextAdClose_] == frame;
}

}  // namespace rv
