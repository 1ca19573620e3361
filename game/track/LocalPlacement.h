#pragma once
#include <glm/glm.hpp>

namespace rv {

class SceneObject;

// Places an object in its parent's space. Widgets are drawn from their rectangle's offset, so
// an object with a UI rectangle gets the same x and y there, and floating labels and effects
// show where their transform says they are.
class LocalPlacement {
public:
    static void Set(SceneObject& object, const glm::vec3& localPosition);
    static void Move(SceneObject& object, const glm::vec3& worldDelta);
};

}  // namespace rv
