#include "app/render/BlobShadows.h"

#include <glm/gtc/type_ptr.hpp>

namespace rv {

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aLocal;
uniform mat4 uViewProjection;
out vec2 vLocal;
void main() {
    vLocal = aLocal;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

const char* kFragment = R"(#version 300 es
precision mediump float;
uniform float uStrength;
in vec2 vLocal;
out vec4 outColour;
void main() {
    float r = length(vLocal);
    outColour = vec4(0.10, 0.12, 0.22, uStrength * (1.0 - smoothstep(0.5, 1.0, r)));
})";
constexpr size_t kUsualBlobCount = 64;
}  // namespace

BlobShadows::BlobShadows()
    : shader_(kVertex, kFragment),
      quads_({{VertexLayout::kPosition, 3}, {VertexLayout::kExtra, 2}}, kUsualBlobCount),
      viewProjection_(shader_.Uniform("uViewProjection")),
      strength_(shader_.Uniform("uStrength")) {}

void BlobShadows::Add(const glm::vec3& c, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 corners[4] = {c - a - b, c + a - b, c + a + b, c - a + b};
    const glm::vec2 local[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i : {0, 1, 2, 0, 2, 3})
        quads_.Push({corners[i].x, corners[i].y, corners[i].z, local[i].x, local[i].y});
}

void BlobShadows::Draw(const glm::mat4& viewProjection, float strength) {
    if (quads_.Empty()) return;
    shader_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(strength_, strength);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -2.0f);
    quads_.Draw();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

}  // namespace rv
