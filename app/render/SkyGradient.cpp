#include "app/render/SkyGradient.h"

#include <glm/gtc/type_ptr.hpp>

namespace rv {

namespace {
const char* kVertex = R"(#version 300 es
uniform mat4 uInverse;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vec4 far = uInverse * vec4(corner, 1.0, 1.0);
    vRay = far.xyz / far.w;
    gl_Position = vec4(corner, 1.0, 1.0);
})";

const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uTop;
uniform vec4 uBottom;
in vec3 vRay;
out vec4 outColour;
void main() {
    float height = normalize(vRay).y;
    outColour = mix(uBottom, uTop, smoothstep(-0.02, 0.45, height));
})";
}  // namespace

SkyGradient::SkyGradient()
    : shader_(kVertex, kFragment),
      inverseLocation_(shader_.Uniform("uInverse")),
      topLocation_(shader_.Uniform("uTop")),
      bottomLocation_(shader_.Uniform("uBottom")) {
    glGenVertexArrays(1, &emptyVertexArray_);
}

SkyGradient::~SkyGradient() { glDeleteVertexArrays(1, &emptyVertexArray_); }

void SkyGradient::Draw(const glm::mat4& inverseViewRotationProjection, glm::vec4 top, glm::vec4 bottom) {
    shader_.Use();
    glUniformMatrix4fv(inverseLocation_, 1, GL_FALSE, glm::value_ptr(inverseViewRotationProjection));
    glUniform4fv(topLocation_, 1, glm::value_ptr(top));
    glUniform4fv(bottomLocation_, 1, glm::value_ptr(bottom));
    // On the far plane, after the solid meshes: only what none of them covers is sky.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace rv
