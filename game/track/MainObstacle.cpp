#include "game/track/MainObstacle.h"

#include "engine/Collider.h"
#include "engine/SceneObject.h"
#include "game/train/LevelRun.h"

namespace rv {

// GameOver ignores every call once the run is over, so the further contacts of one crash, or a
// contact after the finish, change nothing.
void MainObstacle::OnCollisionEnter(Collider& other) {
    if (!other.Object().CompareTag(kTrainVolumeTag)) return;
    LevelRun::Instance->GameOver();
}

}  // namespace rv
