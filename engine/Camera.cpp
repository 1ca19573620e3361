#include "engine/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/SceneObject.h"

namespace rv {

Ref<Camera>& Camera::MainRef() {
    static Ref<Camera> main;
    return main;
}

Camera* Camera::Main() { return MainRef().Get(); }

void Camera::Awake() {
    if (isMain && !MainRef()) MainRef() = this;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Our axes are left-handed (z forward); the view looks down +z.
    return glm::lookAtLH(t.Position(), t.Position() + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

}  // namespace rv
