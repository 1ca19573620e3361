/*
 * Instantiates at the world position first and parents afterwards, keeping the world pose, so the
 * parent's own position and turn do not shift the new object.
 */
#include "game/track/ChildFromTemplate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace rv {

SceneObject* ChildFromTemplate::Create(const ObjectTemplate* objectTemplate, SceneObject& parent,
                                       const glm::vec3& worldPosition) {
    if (!objectTemplate) return nullptr;
    SceneObject* created = parent.GetRuntime().Instantiate(*objectTemplate, worldPosition, glm::identity<glm::quat>());
    if (created) created->SetParent(&parent, true);
    return created;
}

}  // namespace rv
