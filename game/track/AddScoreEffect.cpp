/*
 * Each Play spawns one effect and schedules its removal, after 1.05 seconds by default.
 */
#include "game/track/AddScoreEffect.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/track/ChildFromTemplate.h"

namespace rv {

void AddScoreEffect::Awake() { RegisterInstance(); }

void AddScoreEffect::Play() {
    SceneObject* effect = ChildFromTemplate::Create(effectTemplate, Object(), pos);
    if (!effect) return;
    // Create took pos as a world position; here it becomes an offset from this object.
    effect->GetTransform().SetLocalPosition(pos);
    GetRuntime().Destroy(effect, animTime + kExtraLifeSeconds);
}

}  // namespace rv
