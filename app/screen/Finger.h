#pragma once

namespace rv {

// The one finger of the game, pressed by the left mouse button, the space bar or any of the
// fingers on a touch screen (one of several down is enough). A
// press shorter than a frame still counts as held for that one frame, so no quick click is
// lost between two frames. When the window loses focus the finger is let go: a button or key
// released outside the window never reaches it, and the train must not keep driving.
class Finger {
public:
    void MouseButton(bool down);
    void SpaceBar(bool down);
    // How many fingers are on the touch screen now.
    void Touches(int fingersDown);
    void FocusLost();

    // Whether the finger is on the screen for the coming frame; starts the next frame's count.
    bool TakeHeld();

private:
    void Changed();

    bool Down() const { return mouseDown_ || spaceDown_ || fingersDown_ > 0; }

    bool mouseDown_ = false, spaceDown_ = false;
    int fingersDown_ = 0;
    bool pressedSinceFrame_ = false;
};

}  // namespace rv
