#pragma once
#include <tuple>
#include <type_traits>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/feedback/KestrowHapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/flow/KestrowGameManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/TimeManager.h"
#include "game/progress/StorageManager.h"
#include "game/scenes/GameScene.h"
#include "game/screens/GUIManager.h"
#include "game/screens/InGameGUI.h"
#include "game/screens/MainMenuGUI.h"
#include "game/track/NearMissShooter.h"
#include "game/track/ObjectPooler.h"
#include "game/train/CameraFollow.h"

namespace rv::test {

// Whether the helper below builds a level flow: an idle one (switched off, so it loads no level
// and is there for its flags and queries), or none because the test makes its own later.
enum class LevelFlow { Idle, MadeByTheTest };

namespace detail {
// Looked for among the objects rather than through `Instance`: inside a scene's build the rig's
// own objects have not woken up yet, so none of them is registered.
template <class Instance>
bool Built() {
    for (const auto& object : Runtime::Current().Objects())
        if (!object->IsDestroyed() && object->GetComponent<Instance>()) return true;
    return false;
}

template <class Instance>
void BuildIfAbsent(LevelFlow levelFlow) {
    if (Built<Instance>()) return;
    if constexpr (std::is_same_v<Instance, LevelGenerator>) {
        if (levelFlow == LevelFlow::Idle)
            SceneObject::Create("LevelGenerator")->AddComponent<LevelGenerator>()->SetEnabled(false);
    } else {
        SceneObject::Create("GameSceneInstance")->AddComponent<Instance>();
    }
}
template <class... Instances>
void BuildAllAbsent(std::type_identity<std::tuple<Instances...>>, LevelFlow levelFlow) {
    (BuildIfAbsent<Instances>(levelFlow), ...);
}
}  // namespace detail

// What the game scene always holds (GameSceneInstances), each on a plain object, for a rig
// that builds only a part of the scene: the code under test reaches them without a guard, as
// in the game. Call it after the rig has built its own, since most instances keep the first one;
// those built here are bare (no sound slots, no widgets, no pools), so they answer without
// effects of their own beyond the trace events the game itself writes.
inline void BuildGameSceneInstances(LevelFlow levelFlow = LevelFlow::Idle) {
    detail::BuildAllAbsent(std::type_identity<GameSceneInstances>{}, levelFlow);
}

}  // namespace rv::test
