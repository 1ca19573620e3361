/*
 * Spawns a label or a coin effect from a template list under its own object, then sets the child's
 * local placement if one was made.
 */
#include "game/track/NearMissShooter.h"

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/track/ChildFromTemplate.h"

namespace rv {

void NearMissShooter::Awake() { RegisterInstance(); }

// Somewhere along the shooter's horizontal axis, so that labels in quick succession spread out.
void NearMissShooter::PlayNearMiss() {
    const glm::vec3 offset{Random::Range(-kLabelSpread, kLabelSpread), 0.0f, 0.0f};
    SceneObject* label = ChildFromTemplate::Create(TemplateAt(kLabelTemplate), Object(), offset);
    if (!label) return;
    // Set again as a local position, so the label lands within 50 units either side of the shooter
    // wherever Create put it.
    label->GetTransform().SetLocalPosition(offset);
    label->GetTransform().SetLocalRotation(glm::identity<glm::quat>());
    label->GetTransform().SetLocalScale(glm::vec3(1.0f));
    Trace::Emit("game", "op", "NearMiss");
}

void NearMissShooter::PlayCoin() {
    SceneObject* coin = ChildFromTemplate::Create(TemplateAt(kCoinTemplate), Object(), GetTransform().Position());
    if (coin) coin->GetTransform().SetLocalPosition({kCoinOffset, kCoinOffset, 0.0f});
}

const ObjectTemplate* NearMissShooter::TemplateAt(int index) const {
    // A short list is allowed: with one template, index 1 gives null. The index must not be
    // negative.
    return index < static_cast<int>(templates.size()) ? templates[index] : nullptr;
}

}  // namespace rv
