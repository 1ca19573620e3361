/*
 * Throws particles from the object's position and moves them under gravity until each has outlived
 * its own life. Burst refills the whole store, so a new burst replaces particles still in flight;
 * Update and LiveCount both treat age < life as alive.
 */
#include "engine/ParticleBurst.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace rv {

void ParticleBurst::OnEnable() {
    GetRuntime().Drawing().Add(*this);
    if (playOnEnable) Burst();
}

void ParticleBurst::OnDisable() { GetRuntime().Drawing().Remove(*this); }

void ParticleBurst::Burst() {
    particles_.resize(static_cast<size_t>(std::max(0, count)));
    const glm::vec3 origin = GetTransform().Position();
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        const float angle = Random::Range(0.0f, 6.2831853f);
        const float lift = Random::Range(0.6f, 1.0f);
        const float spread = Random::Range(0.2f, 0.7f);
        p.position = origin;
        // At speed 6 a particle starts upwards at 3.6 to 6 and sideways at 1.2 to 4.2.
        p.velocity = speed * glm::vec3(std::cos(angle) * spread, lift, std::sin(angle) * spread);
        p.color = palette.empty() ? glm::vec4(1) : palette[i % palette.size()];
        p.age = 0;
        // Uneven lives keep the burst from vanishing all at once.
        p.life = lifetime * Random::Range(0.7f, 1.0f);
    }
}

int ParticleBurst::LiveCount() const {
    int live = 0;
    for (const Particle& p : particles_) live += p.age < p.life;
    return live;
}

void ParticleBurst::Update() {
    const float dt = Time::DeltaTime();
    for (Particle& p : particles_) {
        if (p.age >= p.life) continue;
        p.age += dt;
        // Velocity changes first, so the move below already uses this frame's fall.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
}

}  // namespace rv
