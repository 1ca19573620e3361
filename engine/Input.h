#pragma once
#include <glm/glm.hpp>

namespace rv {

// The primary pointer (finger, mouse button, space bar). The front end feeds the raw state;
// the runtime samples it once at the start of each frame.
class Input {
public:
    void Feed(bool held, glm::vec2 canvasPosition) {
        rawHeld_ = held;
        rawPosition_ = canvasPosition;
    }
    void FeedHeld(bool held) { rawHeld_ = held; }
    void FeedPosition(glm::vec2 canvasPosition) { rawPosition_ = canvasPosition; }
    void Sample();
    // What the front end fed for the coming frame, before the frame samples it (recordings keep it).
    bool RawHeld() const { return rawHeld_; }
    glm::vec2 RawPosition() const { return rawPosition_; }

    bool Held() const { return held_; }
    bool Pressed() const { return pressed_; }
    bool Released() const { return released_; }
    glm::vec2 Position() const { return position_; }  // canvas units, origin bottom-left
    glm::vec2 PressPosition() const { return pressPosition_; }

    static const Input& Current();

private:
    bool rawHeld_ = false;
    glm::vec2 rawPosition_{0};
    bool held_ = false, pressed_ = false, released_ = false;
    glm::vec2 position_{0}, pressPosition_{0};
};

}  // namespace rv
