#pragma once
#include <glm/glm.hpp>

#include "app/render/DynamicQuads.h"
#include "app/render/GlShader.h"

namespace rv {

// Quads in the world, refilled every frame and laid see-through over the solid scene: tested
// against its depth but not written to it, both faces, blended by alpha. Shadows and confetti.
// A vertex is a world position and four floats of the pass's own, which reach the fragment
// shader as `vData`.
class WorldQuads {
public:
    WorldQuads(const char* fragmentSource, std::size_t reserveQuads);

    void Clear() { quads_.Clear(); }
    void Push(const glm::vec3& position, const glm::vec4& data) {
        quads_.Push({position.x, position.y, position.z, data.x, data.y, data.z, data.w});
    }
    GLint Uniform(const char* name) const { return shader_.Uniform(name); }

    // Readies the shader, the view and the drawing state; false when there is nothing to draw.
    // The caller sets its own uniforms after it, then calls Draw.
    bool Begin(const glm::mat4& viewProjection);
    void Draw();

private:
    GlShader shader_;
    DynamicQuads quads_;
    GLint viewProjection_;
};

}  // namespace rv
