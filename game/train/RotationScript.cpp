#include "game/train/RotationScript.h"

#include "engine/Time.h"
#include "engine/Transform.h"

namespace rv {

void RotationScript::Update() {
    const glm::vec3 turn = rotationAxis * (rotationSpeed * speedMultiplier * Time::DeltaTime());
    Transform& transform = GetTransform();
    // About the object's own axes: the turn is applied inside its current rotation.
    transform.SetLocalRotation(transform.LocalRotation() * EulerToQuat(turn));
}

std::unique_ptr<Component> RotationScript::Clone() const {
    auto copy = std::make_unique<RotationScript>();
    copy->rotationSpeed = rotationSpeed;
    copy->rotationAxis = rotationAxis;
    copy->speedMultiplier = speedMultiplier;
    return copy;
}

}  // namespace rv
