#pragma once
#include <glm/glm.hpp>

namespace rv {

// The one sun, the soft fill around it and the haze that fades the far city into the sky.
struct SceneLighting {
    glm::vec3 towardsSun = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));
    glm::vec3 sunColour{1.0f, 0.96f, 0.88f};
    float sunStrength = 0.5f;
    glm::vec3 skyAmbient{0.50f, 0.53f, 0.60f};     // what faces up picks up
    glm::vec3 groundAmbient{0.40f, 0.37f, 0.36f};  // what faces down picks up
    float fogStart = 60.0f;
    float fogEnd = 260.0f;
    float shadowStrength = 0.45f;
};

}  // namespace rv
