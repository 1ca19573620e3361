/*
 * Places a sphere in the world from its object's transform.
 */
#include "engine/SphereCollider.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace rv {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    SizeChanged();
}

WorldShape SphereCollider::ComputeShape() const {
    const glm::mat4& m = GetTransform().LocalToWorld();
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = glm::vec3(m * glm::vec4(Center(), 1));
    // Column lengths are the axis scales, and the largest one keeps the shape round: radius 0.5
    // under scale (1, 3, 2) becomes 1.5.
    const float scale =
        std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    s.radius = radius_ * scale;
    return s;
}

}  // namespace rv
