#pragma once
#include <vector>

#include "app/common/ReplayRecording.h"

namespace rv {

class Runtime;

// Plays a recording into a game session, one frame after the other from frame 0: the screen's
// size and the finger fed to the game's input, the named taps, the house ad's close button and
// each frame's length, as they were when it was recorded.
class ReplayPlayer {
public:
    explicit ReplayPlayer(const ReplayRecording& recording) : recording_(recording) {}

    // Before the frame's step: the screen and the finger as recorded for it.
    void Feed(long frame, Runtime& runtime);
    // The frame's length in seconds.
    double Seconds(long frame);
    // The named taps of the frame, in the order they were recorded.
    void TapsAt(long frame, std::vector<const ScriptOptions::Tap*>& out);
    bool ClosesAdAt(long frame);

    const ReplayRecording& Recording() const { return recording_; }

private:
    const ReplayRecording& recording_;
    size_t nextFinger_ = 0, nextTap_ = 0, nextAdClose_ = 0, nextScreen_ = 0, lengths_ = 0;
    bool held_ = false;
    glm::vec2 at_{0};
};

}  // namespace rv
