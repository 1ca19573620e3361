#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace rv {

// A burst of confetti-like particles thrown up from the object while it is active; the front
// end draws the live ones. The particle store is made once, so a burst allocates nothing.
class ParticleBurst : public Component {
public:
    struct Particle {
        glm::vec3 position{0}, velocity{0};
        glm::vec4 color{1};
        float age = 0, life = 0;
    };

    int count = 80;
    float speed = 6.0f;
    float lifetime = 2.5f;
    float gravity = 9.0f;
    float size = 0.15f;
    std::vector<glm::vec4> palette{{1, 0.3f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.8f, 1, 1}, {0.5f, 1, 0.4f, 1}};
    bool playOnEnable = true;

    void Burst();
    const std::vector<Particle>& Particles() const { return particles_; }
    int LiveCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
};

}  // namespace rv
