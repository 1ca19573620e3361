#pragma once
#include "engine/Collider.h"

namespace rv {

class SphereCollider final : public Collider {
public:
    SphereCollider() { RunsNoFrameHooks(); }
    glm::vec3 center{0};
    float radius = 0.5f;

protected:
    WorldShape ComputeShape() const override;
    bool SizeChangedSinceCache() const override { return center != cachedCenter_ || radius != cachedRadius_; }
    void RememberSize() const override {
        cachedCenter_ = center;
        cachedRadius_ = radius;
    }

private:
    mutable glm::vec3 cachedCenter_{0};
    mutable float cachedRadius_ = -1;
};

}  // namespace rv
