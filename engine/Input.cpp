/*
 * Compares the fed pointer state with the last sample's held_, before overwriting it, to find
 * presses and releases.
 */
#include "engine/Input.h"

#include "engine/Runtime.h"

namespace rv {

void Input::Sample() {
    pressed_ = rawHeld_ && !held_;
    released_ = !rawHeld_ && held_;
    held_ = rawHeld_;
    position_ = rawPosition_;
    if (pressed_) pressPosition_ = position_;
}

const Input& Input::Current() { return Runtime::Current().GetInput(); }

}  // namespace rv
