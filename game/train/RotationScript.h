#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace rv {

// Spins its object about its own axes at a steady rate, scaled by game time. Switching the
// component off (as an obstacle's stop trigger does) leaves the object at the angle it reached.
class RotationScript : public Component {
public:
    float rotationSpeed = 0;
    glm::vec3 rotationAxis{0.0f};
    float speedMultiplier = 1;

    void Update() override;
    std::unique_ptr<Component> Clone() const override;
};

}  // namespace rv
