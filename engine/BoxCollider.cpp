/*
 * Turns the box's local centre and size into an oriented box in world space.
 */
#include "engine/BoxCollider.h"

#include "engine/SceneObject.h"

namespace rv {

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    SizeChanged();
}

WorldShape BoxCollider::ComputeShape() const {
    const glm::mat4& m = GetTransform().LocalToWorld();
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = glm::vec3(m * glm::vec4(Center(), 1));
    for (int i = 0; i < 3; ++i) {
        // A matrix column's length is the scale on that axis: size 2 under scale 3 gives half
        // extent 3. A zero scale gets a zero axis, avoiding a division by zero.
        const glm::vec3 axis(m[i]);
        const float scale = glm::length(axis);
        s.axis[i] = scale > 0 ? axis / scale : glm::vec3(0);
        s.halfExtents[i] = 0.5f * size_[i] * scale;
    }
    return s;
}

}  // namespace rv
