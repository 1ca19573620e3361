#pragma once
#include <glm/glm.hpp>

#include "app/screen/Finger.h"

namespace rv {

// What the window system has told the game's window so far: the finger, the sizes, the pointer,
// whether the window is iconified and whether the player asked to close it. The way the window
// was opened keeps it up to date as its events come in, so that reading it costs no round trip
// to the display server.
struct WindowInput {
    Finger finger;
    glm::ivec2 framebufferSize{0}, windowSize{0};
    glm::dvec2 cursor{0};  // in window points from the top-left corner
    bool iconified = false;
    bool closeAsked = false;
};

}  // namespace rv
