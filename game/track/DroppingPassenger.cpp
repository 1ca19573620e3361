/*
 * Grows the object to kFullScale each time it is enabled and adds a random look when it is
 * spawned. A look is built on its first pick and kept in madeLooks, so picking it again only
 * switches it on.
 */
#include "game/track/DroppingPassenger.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/TimedStep.h"
#include "engine/Transform.h"

namespace rv {

void DroppingPassenger::OnEnable() { StartSequence(CollectOverTime(kGrowSeconds)); }

// The last look of the set is never picked; looks shown at an earlier hand-out stay on.
void DroppingPassenger::OnObjectSpawn() {
    SceneObject* looks = actualPerson.Get();
    const int count = std::min(lookCount, kMostLooks);
    if (!looks || !makeLook || count < 2) return;
    const auto look = static_cast<size_t>(Random::Range(0, count - 1));
    if (SceneObject* made = madeLooks[look].Get()) {
        made->SetActive(true);
        return;
    }
    GetRuntime().BuildInPlaces(lookPlaces[look], [&] { madeLooks[look] = makeLook(int(look), looks); });
}

Sequence DroppingPassenger::CollectOverTime(float duration) {
    Transform& transform = GetTransform();
    const glm::vec3 full{kFullScale};
    // Each step mixes from the current scale, not the starting one, so a fraction of 0.5 covers
    // half of what is still left.
    for (TimedStep step(duration); step.Continues(); co_await step.Advance())
        transform.SetLocalScale(glm::mix(transform.LocalScale(), full, step.Fraction()));
}

}  // namespace rv
