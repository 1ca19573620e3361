#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ScenePlaces.h"
#include "engine/Sequence.h"
#include "game/track/IPooledObject.h"

namespace rv {

class SceneObject;

// A passenger stepping off onto the platform at the finish, taken from the pool: it picks a
// look and grows to its full size. A look is made under `actualPerson` the first time it is
// picked, in the places kept for it when the pooled passenger was made, and stays.
class DroppingPassenger : public Component, public IPooledObject {
public:
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kFullScale = 0.22f;
    static constexpr int kMostLooks = 4;

    Ref<SceneObject> actualPerson;
    SceneObject* (*makeLook)(int look, SceneObject* parent) = nullptr;
    int lookCount = 0;  // at most kMostLooks
    std::array<ScenePlaces, kMostLooks> lookPlaces;
    std::array<Ref<SceneObject>, kMostLooks> madeLooks;

    void OnEnable() override;
    void OnObjectSpawn() override;

    Sequence CollectOverTime(float duration);
};

}  // namespace rv
