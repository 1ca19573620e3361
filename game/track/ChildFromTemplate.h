#pragma once
#include <glm/glm.hpp>

namespace rv {

class ObjectTemplate;
class SceneObject;

// Floating labels and effects are made from a template at a world position with no turn and
// then hung under the object that shows them, where they stand.
class ChildFromTemplate {
public:
    // Null when there is no template or it builds nothing.
    static SceneObject* Create(const ObjectTemplate* objectTemplate, SceneObject& parent,
                               const glm::vec3& worldPosition);
};

}  // namespace rv
