#pragma once
#include <glm/glm.hpp>

#include "app/render/GlShader.h"

namespace rv {

// The background: one full-screen triangle on the far plane, drawn after the solid meshes,
// shaded from the horizon colour up to the zenith colour by the height of the view ray, so the
// horizon stays put when the camera pitches.
class SkyGradient {
public:
    SkyGradient();
    ~SkyGradient();
    void Draw(const glm::mat4& inverseViewRotationProjection, glm::vec4 top, glm::vec4 bottom);

private:
    GlShader shader_;
    GLuint emptyVertexArray_ = 0;
    GLint inverseLocation_, topLocation_, bottomLocation_;
};

}  // namespace rv
