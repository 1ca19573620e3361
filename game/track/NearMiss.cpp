#include "game/track/NearMiss.h"

#include "engine/Collider.h"
#include "engine/SceneObject.h"
#include "game/train/LevelRun.h"

namespace rv {

// Only raises the flag; the label waits for the next halt or stop trigger, so several brushes
// before one check give a single label.
void NearMiss::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag(kObstacleTag)) return;
    LevelRun::Instance->isNearMiss = true;
}

}  // namespace rv
