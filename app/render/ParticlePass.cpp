#include "app/render/ParticlePass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/ParticleBurst.h"

namespace rv {

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour;
void main() {
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 vColour;
out vec4 outColour;
void main() { outColour = vColour; })";
constexpr size_t kUsualParticleCount = 256;
}  // namespace

ParticlePass::ParticlePass()
    : shader_(kVertex, kFragment),
      quads_({{VertexLayout::kPosition, 3}, {VertexLayout::kColour, 4}}, kUsualParticleCount),
      viewProjection_(shader_.Uniform("uViewProjection")) {}

void ParticlePass::Add(const ParticleBurst& burst, const glm::vec3& cameraRight, const glm::vec3& cameraUp) {
    const float half = burst.size * 0.5f;
    for (const ParticleBurst::Particle& p : burst.Particles()) {
        if (p.age >= p.life) continue;
        const float fade = std::clamp((p.life - p.age) / (0.3f * p.life), 0.0f, 1.0f);
        // Confetti tumbles: each particle's square turns with its age.
        const float spin = p.age * 7.0f + p.velocity.x;
        const glm::vec3 r = (cameraRight * std::cos(spin) + cameraUp * std::sin(spin)) * half;
        const glm::vec3 u = (cameraUp * std::cos(spin) - cameraRight * std::sin(spin)) * half;
        const glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
        for (int i : {0, 1, 2, 0, 2, 3})
            quads_.Push({corners[i].x, corners[i].y, corners[i].z, p.color.x, p.color.y, p.color.z, p.color.w * fade});
    }
}

void ParticlePass::Draw(const glm::mat4& viewProjection) {
    if (quads_.Empty()) return;
    shader_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    quads_.Draw();
    glDepthMask(GL_TRUE);
}

}  // namespace rv
