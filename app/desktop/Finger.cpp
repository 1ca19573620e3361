#include "app/desktop/Finger.h"

namespace rv {

void Finger::MouseButton(bool down) {
    mouseDown_ = down;
    Changed();
}

void Finger::SpaceBar(bool down) {
    spaceDown_ = down;
    Changed();
}

// A press made before the focus went still counts for its frame, as any short press does.
void Finger::FocusLost() {
    mouseDown_ = false;
    spaceDown_ = false;
}

bool Finger::TakeHeld() {
    const bool held = mouseDown_ || spaceDown_ || pressedSinceFrame_;
    pressedSinceFrame_ = false;
    return held;
}

void Finger::Changed() {
    if (mouseDown_ || spaceDown_) pressedSinceFrame_ = true;
}

}  // namespace rv
