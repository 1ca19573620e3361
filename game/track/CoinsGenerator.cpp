#include "game/track/CoinsGenerator.h"

#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "paths/PathCreator.h"

namespace rv {

void CoinsGenerator::Start() {
    if (!pathCreator) return;
    pathCreator->JoinPathUpdated(*this, [this] { OnPathChanged(); });
    StartSequence(GenerateCoins());
}

void CoinsGenerator::OnPathChanged() {
    if (pathCreator) distanceTravelled = pathCreator->Path().ClosestDistanceAlongPath(GetTransform().Position());
}

Sequence CoinsGenerator::GenerateCoins() {
    const VertexPath& path = pathCreator->Path();
    Transform& self = GetTransform();
    // The test comes before the step, so the last coin may lie up to one spacing past the end.
    while (distanceTravelled < maxDistance) {
        distanceTravelled += distanceBetweenCoins;
        self.SetPose(path.PointAtDistance(distanceTravelled, endOfPathInstruction),
                     path.RotationAtDistance(distanceTravelled, endOfPathInstruction));
        // Coins stand upright at the generator's point; they do not lean with the track.
        if (coinPrefab) GetRuntime().Instantiate(*coinPrefab, self.Position(), glm::quat(1, 0, 0, 0));
    }
    co_await NextFrame{};
}

}  // namespace rv
