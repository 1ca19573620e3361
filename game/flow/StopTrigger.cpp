/*
 * Reacts to the locomotive's tagged volume alone: it halts the linked obstacle, then lets
 * LevelGenerator show a pending near miss.
 */
#include "game/flow/StopTrigger.h"

#include "engine/Collider.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/flow/LevelGenerator.h"
#include "game/track/Obstacle.h"
#include "game/train/RotationScript.h"

namespace rv {

void StopTrigger::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag(kLocomotiveVolumeTag)) return;
    StopObstacle();
    LevelGenerator::Instance->CheckAndPlayNearMiss();
}

void StopTrigger::StopObstacle() {
    if (Trace::Enabled()) Trace::Emit({{"ev", "game"}, {"op", "StopObstacle"}, {"rotating", isRotating}});
    // A rotating obstacle is halted by disabling its rotation script; obstacleScript is then left
    // alone.
    if (isRotating) {
        if (RotatorScript) RotatorScript->SetEnabled(false);
    } else if (obstacleScript) {
        obstacleScript->DeactivateObstacle();
    }
}

}  // namespace rv
