/*
 * Writes an object's transform first and then copies its local x and y into its UI rectangle, if
 * it has one, so the two agree after a set or a move.
 */
#include "game/track/LocalPlacement.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/UiRect.h"

namespace rv {

namespace {
void MirrorIntoRect(SceneObject& object) {
    if (auto* rect = object.GetComponent<UiRect>()) rect->position = glm::vec2(object.GetTransform().LocalPosition());
}
}  // namespace

void LocalPlacement::Set(SceneObject& object, const glm::vec3& localPosition) {
    object.GetTransform().SetLocalPosition(localPosition);
    MirrorIntoRect(object);
}

// The delta is in world axes, but the rectangle takes the local position read back afterwards, so
// under a turned or scaled parent its offset changes by a different amount.
void LocalPlacement::Move(SceneObject& object, const glm::vec3& worldDelta) {
    Transform& transform = object.GetTransform();
    transform.SetPosition(transform.Position() + worldDelta);
    MirrorIntoRect(object);
}

SceneObject* LocalPlacement::CreateUnder(const ObjectTemplate* objectTemplate, SceneObject& parent,
                                         const glm::vec3& worldPosition) {
    if (!objectTemplate) return nullptr;
    SceneObject* created =
        parent.GetRuntime().Instantiate(*objectTemplate, worldPosition, glm::identity<glm::quat>());
    if (created) created->SetParent(&parent, true);
    return created;
}

}  // namespace rv
