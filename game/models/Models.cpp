#include "game/models/Models.h"

#include <cmath>

#include "engine/MeshRenderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/models/MeshCache.h"

namespace rv {

namespace {
// Most parts of a model stand unturned, and a level has thousands of them, so that one rotation
// is worked out once. Only a true (0, 0, 0) takes it: -0 is left to EulerToQuat, which may sign a
// zero of the quaternion differently.
glm::quat Rotation(const glm::vec3& eulerDegrees) {
    static const glm::quat unturned = EulerToQuat(glm::vec3(0));
    const bool isUnturned = eulerDegrees == glm::vec3(0) && !std::signbit(eulerDegrees.x) &&
                            !std::signbit(eulerDegrees.y) && !std::signbit(eulerDegrees.z);
    return isUnturned ? unturned : EulerToQuat(eulerDegrees);
}
}  // namespace

SceneObject* Models::Group(const std::string& name, SceneObject* parent, const glm::vec3& position,
                           const glm::vec3& eulerDegrees) {
    SceneObject* node = SceneObject::Create(name, parent);
    node->GetTransform().SetLocalPose(position, Rotation(eulerDegrees));
    return node;
}

SceneObject* Models::Part(const std::string& name, SceneObject* parent, std::shared_ptr<Mesh> mesh,
                          const glm::vec4& colour, const glm::vec3& position, const glm::vec3& eulerDegrees) {
    SceneObject* part = Group(name, parent, position, eulerDegrees);
    part->AddComponent<MeshRenderer>(std::move(mesh), std::vector<Material>{Material{name, colour, {}}});
    return part;
}

void Models::StripedBar(SceneObject* parent, float length, float thickness, int stripes, const glm::vec4& first,
                        const glm::vec4& second, float startX) {
    const float stripe = length / float(stripes);
    const auto mesh = MeshCache::Box({stripe, thickness, thickness * 0.8f});
    for (int i = 0; i < stripes; ++i)
        Part("Stripe", parent, mesh, i % 2 == 0 ? first : second, {startX + stripe * (float(i) + 0.5f), 0, 0});
}

glm::vec4 Models::Darker(const glm::vec4& colour, float amount) {
    return {glm::vec3(colour) * (1.0f - amount), colour.w};
}

glm::vec4 Models::Hex(unsigned rgb) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, 1.0f};
}

}  // namespace rv
