/*
 * A collider given by one radius in local units, which the object's world scale multiplies when
 * placed.
 */
#pragma once
#include "engine/Collider.h"

namespace rv {

class SphereCollider final : public Collider {
public:
    SphereCollider() { RunsNoFrameHooks(); }

    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    WorldShape ComputeShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace rv
