#include "app/screen/Finger.h"

namespace rv {

void Finger::MouseButton(bool down) {
    mouseDown_ = down;
    Changed();
}

void Finger::SpaceBar(bool down) {
    spaceDown_ = down;
    Changed();
}

void Finger::Touches(int fingersDown) {
    fingersDown_ = fingersDown;
    Changed();
}

// A press made before the focus went still counts for its frame, as any short press does.
void Finger::FocusLost() {
    mouseDown_ = false;
    spaceDown_ = false;
    fingersDown_ = 0;
}

bool Finger::TakeHeld() {
    const bool held = Down() || pressedSinceFrame_;
    pressedSinceFrame_ = false;
    return held;
}

void Finger::Changed() {
    if (Down()) pressedSinceFrame_ = true;
}

}  // namespace rv
