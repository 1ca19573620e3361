#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"

namespace rv {

class PathFollower;
class SceneObject;

// One run of a level as the train and the track take part in it: whether the run is on, the
// train bound to it, and what the train and the track report to it. The level flow keeps the run
// (LevelGenerator is one); the train and the track sit below the flow, so they reach it here.
// Every call is answered at once, in the caller's frame.
class LevelRun : public Component {
public:
    static constexpr int kWagonSlots = 16;

    bool isGameOn = false;
    bool isNearMiss = false;
    bool isTrainShopOpened = false;
    Ref<PathFollower> engine;
    std::vector<Ref<PathFollower>> boggies = std::vector<Ref<PathFollower>>(kWagonSlots);
    std::vector<Ref<SceneObject>> trainBoggies = std::vector<Ref<SceneObject>>(kWagonSlots);
    std::vector<Ref<SceneObject>> engineCrashObj;
    // The level flow's own instance, set together with it.
    static inline InstanceRef<LevelRun> Instance;

    // Binds the locomotive and every wagon to the level's track.
    virtual void SetPath() = 0;
    // A contact of the train with an obstacle: the crash.
    virtual void GameOver() = 0;
    virtual void PassengerCollected(bool isCoin) = 0;
    // Shows the floating label of a near miss raised since the last check.
    virtual void CheckAndPlayNearMiss() = 0;
};

}  // namespace rv
