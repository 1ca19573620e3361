#pragma once
#include <cstdint>
#include <vector>

#include "engine/Collider.h"

namespace rv {

class Body;
class Collider;
class SceneObject;

// Contact detection after every physics step: the colliders of each body against all other
// active colliders, broad-phased by a sweep over the colliders sorted by their lower bound
// along the axis where they spread out most. A pair raises its enter once when it starts overlapping.
class Contacts {
public:
    Contacts();
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Body& body);
    void Unregister(Body& body);
    void Forget(const Collider& collider);  // switched off: its pairs end now
    // Moved, resized, switched on or off: the next step takes its bounds again. The sweep keeps
    // every other collider's bounds from the step before.
    void RefreshLater(const Collider& collider);
    void MarkBodiesStale();
    // A collider or a branch came or went at `object`: only the bodies whose subtree holds it
    // gather their colliders again.
    void MarkBodiesHolding(const SceneObject& object);
    // The colliders taking part under `root` (itself included), in the order a walk of its
    // subtree meets them: depth first, each object's components in their order.
    void CollidersUnder(const SceneObject& root, std::vector<Collider*>& out) const;

    void Step();

    // The broad phase's answer computed the slow way, for checking it.
    void CollectOverlapsBruteForce(std::vector<uint64_t>& pairs);
    void CollectOverlaps(std::vector<uint64_t>& pairs);

    static uint64_t PairKey(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }

private:
    // What the sweep knows of a collider, kept between steps in a place of its own.
    struct Slot {
        Collider* collider;
        Bounds bounds;
        bool active = false;
        bool stale = true;  // to be taken again from the collider
    };
    // The sweep's order: a slot's lower bound along the axis, packed so the search and the
    // sort walk few cache lines.
    struct Entry {
        float low = 0;
        uint32_t slot = 0;
    };
    struct Overlap {
        uint64_t key;
        Collider* a;
        Collider* b;
    };

    // Where the active colliders' centres lie: their sum and sum of squares.
    struct Spread {
        glm::vec3 sum{0}, sumSquares{0};
        int n = 0;
        void Add(const Bounds& b);
    };
    void ChooseSweepAxis(const Spread& spread);
    void RefreshSlots();
    void SortBySweepAxis();
    Body* BodyOf(const Collider& c) const;
    void Dispatch(Collider& a, Collider& b);

    std::vector<Collider*> colliders_;       // in the order of registration
    std::vector<uint32_t> registeredSlots_;  // their slots, in the same order
    std::vector<Body*> bodies_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Entry> sorted_;
    std::vector<uint64_t> touching_, current_;
    std::vector<Overlap> found_, entered_;
    std::vector<const Collider*> bodyOwner_;
    float widest_ = 0;
    int axis_ = 0;
    bool listChanged_ = true;
};

}  // namespace rv
