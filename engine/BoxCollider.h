#pragma once
#include "engine/Collider.h"

namespace rv {

class BoxCollider final : public Collider {
public:
    BoxCollider() { RunsNoFrameHooks(); }
    glm::vec3 center{0};
    glm::vec3 size{1};

protected:
    WorldShape ComputeShape() const override;
    bool SizeChangedSinceCache() const override { return center != cachedCenter_ || size != cachedSize_; }
    void RememberSize() const override {
        cachedCenter_ = center;
        cachedSize_ = size;
    }

private:
    mutable glm::vec3 cachedCenter_{0}, cachedSize_{0};
};

}  // namespace rv
