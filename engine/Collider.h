#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace rv {

class Body;

// World-space bounds of a collider, the broad phase's currency.
struct Bounds {
    glm::vec3 min{0}, max{0};
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
};

// A box or a sphere in world space, with the object's rotation and scale applied.
struct WorldShape {
    enum class Kind : uint8_t { Box, Sphere } kind = Kind::Box;
    glm::vec3 center{0};
    glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit axes of a box
    glm::vec3 halfExtents{0.5f};                            // of a box
    float radius = 0.5f;                                    // of a sphere
};

// Base of the contact volumes. A collider takes part while its object is active and it is
// enabled; switching it off forgets its current contacts, so switching it on again raises a
// fresh enter for anything it still touches.
class Collider : public Component {
public:
    bool isTrigger = false;

    uint32_t Id() const { return id_; }
    const WorldShape& Shape() const;  // recomputed only when the transform or size changed
    const Bounds& WorldBounds() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The middle of the volume in the object's own space.
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

protected:
    virtual WorldShape ComputeShape() const = 0;
    // For the setters of the size: the shape is made again, and the contact sweep hears of it.
    void SizeChanged();

private:
    friend class Contacts;
    friend class Transform;

    void Refresh() const;
    // The contact sweep keeps this collider's bounds between steps and takes them again only
    // after it was told: a move of its transform, a change of size, switched on or off.
    void TellContacts() const;
    glm::vec3 center_{0};
    uint32_t id_ = 0;
    uint32_t sweepSlot_ = ~0u;          // its place in the sweep's list, set by the sweep
    Collider* nextOnObject_ = nullptr;  // the transform's next collider, which it tells of a move
    mutable WorldShape shape_;
    mutable Bounds bounds_;
    mutable unsigned cachedVersion_ = ~0u;
    mutable bool cached_ = false;
};

bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace rv
