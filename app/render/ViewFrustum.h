#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace rv {

// The six planes of what the camera sees, taken from its view-projection matrix, to skip the
// city blocks behind and beside the camera, and the stretches of track out of view, before
// they cost a draw call.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection) {
        const glm::mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
        planes_[0] = m[3] + m[0];
        planes_[1] = m[3] - m[0];
        planes_[2] = m[3] + m[1];
        planes_[3] = m[3] - m[1];
        planes_[4] = m[3] + m[2];
        planes_[5] = m[3] - m[2];
        for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
    }

    bool MayShowSphere(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

    // How much `model` stretches a length at most, so a sphere carried by it stays round it.
    static float LargestScale(const glm::mat4& model) {
        return std::max(
            {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    }

private:
    glm::vec4 planes_[6];
};

}  // namespace rv
