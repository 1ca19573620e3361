#pragma once

namespace rv {

// The one finger of the desktop game, pressed by the left mouse button or the space bar. A
// press shorter than a frame still counts as held for that one frame, so no quick click is
// lost between two frames. When the window loses focus the finger is let go: a button or key
// released outside the window never reaches it, and the train must not keep driving.
class Finger {
public:
    void MouseButton(bool down);
    void SpaceBar(bool down);
    void FocusLost();

    // Whether the finger is on the screen for the coming frame; starts the next frame's count.
    bool TakeHeld();

private:
    void Changed();

    bool mouseDown_ = false, spaceDown_ = false;
    bool pressedSinceFrame_ = false;
};

}  // namespace rv
