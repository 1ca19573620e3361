#include "app/render/SkyGradient.h"

#include <initializer_list>

#include <glm/gtc/type_ptr.hpp>

namespace rv {

namespace {
const char* kVertex = R"(#version 300 es
uniform mat4 uInverse;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    // The far plane's w is the same at every corner, so the point before the divide points the
    // same way; after it, a ray a thousand units long overflows a half-float when normalised.
    vec4 far = uInverse * vec4(corner, 1.0, 1.0);
    vRay = far.xyz;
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
// Below this height of the normalised view ray the fragment shader's smoothstep is 0 and the
// sky is its horizon colour; the CPU's check keeps a margin below it.
constexpr float kHorizonColourBelow = -0.02f;
constexpr float kCheckMargin = 0.005f;

// The view ray the vertex shader hands to a point of the screen, in normalised device units.
glm::vec3 RayAt(const glm::mat4& inverse, glm::vec2 corner) { return inverse * glm::vec4(corner, 1.0f, 1.0f); }
}  // namespace

SkyGradient::SkyGradient()
    : shader_(kVertex, kFragment),
      inverseLocation_(shader_.Uniform("uInverse")),
      topLocation_(shader_.Uniform("uTop")),
      bottomLocation_(shader_.Uniform("uBottom")) {
    glGenVertexArrays(1, &emptyVertexArray_);
}

SkyGradient::~SkyGradient() { glDeleteVertexArrays(1, &emptyVertexArray_); }

bool SkyGradient::ShowsAboveHorizon(const glm::mat4& inverse) {
    // The three vertices' rays are interpolated across the screen, so every pixel's ray lies
    // between the rays at the screen's four corners. The rays that stay below the horizon
    // colour's height form a convex cone round straight down: when all four corners are in it,
    // so is every pixel.
    const glm::vec3 a = RayAt(inverse, {-1, -1}), b = RayAt(inverse, {3, -1}), c = RayAt(inverse, {-1, 3});
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
        const glm::vec2 weight = 0.25f * (corner + 1.0f);
        const glm::vec3 ray = a + weight.x * (b - a) + weight.y * (c - a);
        if (glm::normalize(ray).y >= kHorizonColourBelow - kCheckMargin) return true;
    }
    return false;
}

void SkyGradient::Draw(const glm::mat4& inverseViewRotationProjection, glm::vec4 top, glm::vec4 bottom) {
    if (ShowsAboveHorizon(inverseViewRotationProjection)) DrawWhole(inverseViewRotationProjection, top, bottom);
}

void SkyGradient::DrawWhole(const glm::mat4& inverseViewRotationProjection, glm::vec4 top, glm::vec4 bottom) {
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
