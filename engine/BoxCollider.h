/*
 * A box-shaped collider whose size changes only through a setter, so the cached shape is dropped
 * too.
 */
#pragma once
#include "engine/Collider.h"

namespace rv {

class BoxCollider final : public Collider {
public:
    BoxCollider() { RunsNoFrameHooks(); }

    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size);

protected:
    WorldShape ComputeShape() const override;

private:
    glm::vec3 size_{1};
};

}  // namespace rv
