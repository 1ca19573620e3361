/*
 * Draws see-through quads through one shared vertex stage, which carries four floats per vertex to
 * the caller's fragment shader. A frame goes Clear, Push, Begin, the caller's uniforms, then Draw.
 */
#include "app/render/WorldQuads.h"

#include <glm/gtc/type_ptr.hpp>

namespace rv {

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aData;
uniform mat4 uViewProjection;
out vec4 vData;
void main() {
    vData = aData;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";
}  // namespace

WorldQuads::WorldQuads(const char* fragmentSource, std::size_t reserveQuads)
    : shader_(kVertex, fragmentSource),
      quads_({{VertexLayout::kPosition, 3}, {VertexLayout::kExtra, 4}}, reserveQuads),
      viewProjection_(shader_.Uniform("uViewProjection")) {}

bool WorldQuads::Begin(const glm::mat4& viewProjection) {
    if (quads_.Empty()) return false;
    shader_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

void WorldQuads::Draw() {
    quads_.Draw();
    // Begin turned depth writes off; while they stay off, later passes and even a depth clear
    // leave the depth buffer unchanged.
    glDepthMask(GL_TRUE);
}

}  // namespace rv
