/*
 * Finds the train's pick-up box and the obstacles' boxes in a scene, then keeps the smallest gap
 * seen between them. Measure compares only what the last Find collected, so objects added later go
 * unseen until Find runs again. A cheap bounds test decides which pairs are worth the exact gap.
 * The running minimum is not reset by Find, so it covers everything the meter has measured.
 */
#include "app/sim/ClearanceMeter.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/BoxCollider.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/track/MainObstacle.h"

namespace rv {

namespace {
constexpr const char* kPickUpTag = "MagneticArea";
// Parts farther apart than this, box to box, are not worth the separating axes.
constexpr float kNearEnough = 6.0f;

// Negative when the boxes overlap on all three axes. On x, 0..2 against 5..7 gives max(0 - 7, 5 -
// 2) = 3; one axis that parts the pair by more than kNearEnough is enough to skip it.
float BoundsGap(const Bounds& a, const Bounds& b) {
    const glm::vec3 apart = glm::max(a.min - b.max, b.min - a.max);
    return std::max({apart.x, apart.y, apart.z});
}
}  // namespace

void ClearanceMeter::Find(const Runtime& runtime) {
    pickUp_ = nullptr;
    deadly_.clear();
    std::vector<BoxCollider*> boxes;
    for (const auto& object : runtime.Objects()) {
        boxes.clear();
        object->GetComponents(boxes);
        if (boxes.empty()) continue;
        if (object->CompareTag(kPickUpTag))
            pickUp_ = boxes.front();
        else if (object->GetComponent<MainObstacle>())
            for (BoxCollider* box : boxes) deadly_.push_back(box);
    }
}

void ClearanceMeter::Measure() {
    if (!pickUp_ || !pickUp_->Object().ActiveInHierarchy()) return;
    for (const Ref<BoxCollider>& part : deadly_) {
        if (!part || !part->Object().ActiveInHierarchy()) continue;
        if (BoundsGap(pickUp_->WorldBounds(), part->WorldBounds()) > kNearEnough) continue;
        smallest_ = std::min(smallest_, Gap(pickUp_->Shape(), part->Shape()));
    }
}

float ClearanceMeter::Gap(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 between = b.center - a.center;
    float widest = -std::numeric_limits<float>::infinity();
    const auto along = [&](glm::vec3 axis) {
        const float length = glm::length(axis);
        if (length < 1e-5f) return;  // parallel edges: their faces' axes already cover it
        axis /= length;
        float reachA = 0, reachB = 0;
        for (int i = 0; i < 3; ++i) {
            reachA += a.halfExtents[i] * std::abs(glm::dot(a.axis[i], axis));
            reachB += b.halfExtents[i] * std::abs(glm::dot(b.axis[i], axis));
        }
        // Centre distance along the axis less both reaches: centres 5 apart with reaches of 1 give
        // 5 - 1 - 1 = 3. Overlap on every axis leaves the result negative.
        widest = std::max(widest, std::abs(glm::dot(between, axis)) - reachA - reachB);
    };
    for (int i = 0; i < 3; ++i) {
        along(a.axis[i]);
        along(b.axis[i]);
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) along(glm::cross(a.axis[i], b.axis[j]));
    return widest;
}

}  // namespace rv
