/*
 * Builds a camera-facing square for each live particle on the CPU and draws the lot together. A
 * frame goes Clear, Add for each burst, then Draw, since Add only appends.
 */
#include "app/render/ParticlePass.h"

#include <algorithm>
#include <cmath>

#include "engine/ParticleBurst.h"

namespace rv {

namespace {
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 vData;  // the particle's colour
out vec4 outColour;
void main() { outColour = vData; })";
constexpr size_t kUsualParticleCount = 256;
}  // namespace

ParticlePass::ParticlePass() : quads_(kFragment, kUsualParticleCount) {}

void ParticlePass::Add(const ParticleBurst& burst, const glm::vec3& cameraRight, const glm::vec3& cameraUp) {
    const float half = burst.size * 0.5f;
    for (const ParticleBurst::Particle& p : burst.Particles()) {
        // Also keeps a life of zero out of the division below.
        if (p.age >= p.life) continue;
        // Full strength until the last 30% of life: with a life of 2, fading starts at age 1.4 and
        // is half done at 1.7.
        const float fade = std::clamp((p.life - p.age) / (0.3f * p.life), 0.0f, 1.0f);
        // Confetti tumbles: each particle's square turns with its age.
        const float spin = p.age * 7.0f + p.velocity.x;
        const glm::vec3 r = (cameraRight * std::cos(spin) + cameraUp * std::sin(spin)) * half;
        const glm::vec3 u = (cameraUp * std::cos(spin) - cameraRight * std::sin(spin)) * half;
        const glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        for (int i : {0, 1, 2, 0, 2, 3}) quads_.Push(corners[i], {p.color.x, p.color.y, p.color.z, p.color.w * fade});
    }
}

void ParticlePass::Draw(const glm::mat4& viewProjection) {
    if (quads_.Begin(viewProjection)) quads_.Draw();
}

}  // namespace rv
