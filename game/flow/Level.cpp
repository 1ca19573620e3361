/*
 * Brings up one loaded level template. The road meshes are generated first, the platform is set
 * slightly below the track, and only then does LevelGenerator receive this level's data and load
 * the train onto it.
 */
#include "game/flow/Level.h"

#include "engine/SceneObject.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/RunScreens.h"
#include "paths/PathCreator.h"
#include "paths/RoadMeshCreator.h"

namespace rv {

void Level::Start() {
    BuildMeshes();
    if (platformMesh) platformMesh->GetTransform().SetLocalPosition({0, kPlatformMeshHeight, 0});
    HandOverToLevelFlow();
}

// Both meshes exist before the train does, so its first frame already stands on a track.
void Level::BuildMeshes() {
    if (trackRoadMeshCreator) trackRoadMeshCreator->InitRoadMeshCreater();
    if (platformRoadMeshCreator) platformRoadMeshCreator->InitRoadMeshCreater();
}

void Level::HandOverToLevelFlow() {
    LevelGenerator& flow = *LevelGenerator::Instance;
    flow.track = track;
    flow.levelLength = levelLength;
    // The bonus flag has to reach the flow before LoadPlayer, which chooses between the bonus
    // train and the stored one by it.
    if (isBonusLevel) {
        flow.isBonusLevel = true;
        RunScreens::Instance->ShowBonusLevelDisplay();
    }
    flow.SetCoinsToGive(isBonusLevel ? LevelGenerator::kBonusLevelCoins : LevelGenerator::kNormalLevelCoins);
    flow.LoadPlayer();
}

}  // namespace rv
