#pragma once
#include <glm/glm.hpp>

#include "app/render/WorldQuads.h"

namespace rv {

class ParticleBurst;

// The live particles of the bursts, as small squares turned towards the camera that fade out
// over the last part of their life.
class ParticlePass {
public:
    ParticlePass();
    void Clear() { quads_.Clear(); }
    void Add(const ParticleBurst& burst, const glm::vec3& cameraRight, const glm::vec3& cameraUp);
    void Draw(const glm::mat4& viewProjection);

private:
    WorldQuads quads_;
};

}  // namespace rv
