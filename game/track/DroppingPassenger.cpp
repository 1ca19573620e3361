#include "game/track/DroppingPassenger.h"

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/TimedStep.h"
#include "engine/Transform.h"

namespace rv {

void DroppingPassenger::OnEnable() { StartSequence(CollectOverTime(kGrowSeconds)); }

// The last look of the set is never picked; looks shown at an earlier hand-out stay on.
void DroppingPassenger::OnObjectSpawn() {
    SceneObject* looks = actualPerson.Get();
    if (!looks || looks->ChildCount() < 2) return;
    looks->GetChild(Random::Range(0, looks->ChildCount() - 1))->SetActive(true);
}

Sequence DroppingPassenger::CollectOverTime(float duration) {
    Transform& transform = GetTransform();
    const glm::vec3 full{kFullScale};
    for (TimedStep step(duration); step.Continues(); co_await step.Advance())
        transform.SetLocalScale(glm::mix(transform.LocalScale(), full, step.Fraction()));
}

}  // namespace rv
