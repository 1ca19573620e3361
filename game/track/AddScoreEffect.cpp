#include "game/track/AddScoreEffect.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/track/LocalPlacement.h"

namespace rv {

void AddScoreEffect::Awake() {
    if (!Instance) Instance = this;
}

void AddScoreEffect::Play() {
    SceneObject* effect = LocalPlacement::CreateUnder(effectTemplate, Object(), pos);
    if (!effect) return;
    LocalPlacement::Set(*effect, pos);
    GetRuntime().Destroy(effect, animTime + kExtraLifeSeconds);
}

}  // namespace rv
