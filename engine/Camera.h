#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

// A perspective camera. The first live camera marked main is what the front end draws from.
class Camera final : public Component {
public:
    Camera() { RunsNoFrameHooks(); }
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 backgroundTop{0.45f, 0.75f, 1.0f, 1.0f};
    glm::vec4 backgroundBottom{0.85f, 0.93f, 1.0f, 1.0f};
    bool isMain = true;

    static Camera* Main();
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    void Awake() override;

private:
    static Ref<Camera>& MainRef();
};

}  // namespace rv
