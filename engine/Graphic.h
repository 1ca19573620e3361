#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace rv {

// Something drawn on a canvas. A graphic that catches taps stops them reaching what is below.
class Graphic : public Component {
public:
    Graphic() { TakesUiRole(kGraphicRole); }
    glm::vec4 color{1.0f};
    bool catchesTaps = true;
};

}  // namespace rv
