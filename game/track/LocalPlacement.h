#pragma once
#include <glm/glm.hpp>

namespace rv {

class ObjectTemplate;
class SceneObject;

// Places an object in its parent's space. Widgets are drawn from their rectangle's offset, so
// an object with a UI rectangle gets the same x and y there, and floating labels and effects
// show where their transform says they are.
class LocalPlacement {
public:
    static void Set(SceneObject& object, const glm::vec3& localPosition);
    static void Move(SceneObject& object, const glm::vec3& worldDelta);
    // A fresh object from the template at a world position with no turn, made a child of the
    // parent where it stands; null when there is no template.
    static SceneObject* CreateUnder(const ObjectTemplate* objectTemplate, SceneObject& parent,
                                    const glm::vec3& worldPosition);
};

}  // namespace rv
