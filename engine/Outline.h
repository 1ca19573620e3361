#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace rv {

// Draws the text of its object again behind itself, shifted, as a border.
class Outline final : public Component {
public:
    Outline() { RunsNoFrameHooks(); }
    glm::vec4 effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
};

}  // namespace rv
