#pragma once
#include <glm/glm.hpp>

#include "app/render/WorldQuads.h"

namespace rv {

// Soft dark ovals on the ground under the train and the obstacles: cheap, stable and in
// keeping with the flat look, where real shadow maps would cost the software renderer dearly.
class BlobShadows {
public:
    BlobShadows();
    void Clear() { quads_.Clear(); }
    // An oval centred at `centre` on the ground, its half axes along the ground.
    void Add(const glm::vec3& centre, const glm::vec3& halfAxisA, const glm::vec3& halfAxisB);
    void Draw(const glm::mat4& viewProjection, float strength);

private:
    WorldQuads quads_;
    GLint strength_;
};

}  // namespace rv
