#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "game/track/IPooledObject.h"

namespace rv {

class SceneObject;

// A passenger stepping off onto the platform at the finish, taken from the pool: it picks a
// look and grows to its full size.
class DroppingPassenger : public Component, public IPooledObject {
public:
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kFullScale = 0.22f;

    Ref<SceneObject> actualPerson;

    void OnEnable() override;
    void OnObjectSpawn() override;

    Sequence CollectOverTime(float duration);
};

}  // namespace rv
