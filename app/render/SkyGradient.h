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
    // Draws the gradient where the view can see above the horizon; a camera looking down on the
    // city sees none of it, and there the cleared horizon colour is already what the sky shows.
    void Draw(const glm::mat4& inverseViewRotationProjection, glm::vec4 top, glm::vec4 bottom);
    // Draws the gradient over the whole screen whatever the camera sees.
    void DrawWhole(const glm::mat4& inverseViewRotationProjection, glm::vec4 top, glm::vec4 bottom);
    // Whether any pixel's view ray rises far enough for the gradient to differ from its horizon
    // colour. Sky drawn nowhere else covers for rounding on the way.
    static bool ShowsAboveHorizon(const glm::mat4& inverseViewRotationProjection);

private:
    GlShader shader_;
    GLuint emptyVertexArray_ = 0;
    GLint inverseLocation_, topLocation_, bottomLocation_;
};

}  // namespace rv
