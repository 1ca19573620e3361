#pragma once
#include <vector>

#include "engine/Component.h"

namespace rv {

class Collider;

// Marks a moving body (the train). The colliders of its subtree are tested against every other
// collider after each physics step; colliders without a body never test each other.
class Body final : public Component {
public:
    Body() { RunsNoFrameHooks(); }
    void Awake() override;
    void OnDestroy() override;

    // The body's colliders, gathered again when the subtree may have changed.
    const std::vector<Collider*>& Colliders();
    void MarkSubtreeChanged() { stale_ = true; }

private:
    std::vector<Collider*> colliders_;
    bool stale_ = true;
};

}  // namespace rv
