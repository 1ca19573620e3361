/*
 * Carries one part of a train along its path. Each physics step adds the player's speed to the
 * distance and asks for a pose at that distance, which is worked out later. When the path changes,
 * the distance is taken anew from where the part stands. Coupling only shows and grows a wagon.
 */
#include "game/train/PathFollower.h"

#include <glm/glm.hpp>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TimedStep.h"
#include "engine/Trace.h"
#include "game/train/LevelRun.h"
#include "game/train/Player.h"

namespace rv {

void PathFollower::Start() {
    if (!pathComponent) return;
    pathComponent->JoinPathUpdated(*this, [this] { OnPathChanged(); });
}

void PathFollower::FixedUpdate() {
    const Player* player = Player::Instance.Get();
    if (!player || !player->accelerate) return;
    if (!pathComponent) return;
    distanceTravelled += player->speed * Time::FixedDeltaTime();
    PlaceOnPath();
}

void PathFollower::PlaceOnPath() {
    if (!pathComponent) return;
    const std::shared_ptr<const VertexPath>& path = pathComponent->SharedPath();
    // The waiting pose is given the path by reference, so the shared pointer has to keep that path
    // alive. Comparing first spares the reference count on steps where the path is the same.
    if (placedOn_ != path) placedOn_ = path;  // kept while a pose on it waits
    GetTransform().SetPoseLater(*path, distanceTravelled, static_cast<uint8_t>(endOfPathInstruction), segmentHint_);
}

// The pose is settled while `placedOn_` still holds its path; the members go only after this call.
void PathFollower::OnDestroy() { GetTransform().SettlePose(); }

void PathFollower::OnPathChanged() {
    if (!pathComponent) return;
    // The old distance was measured on the old shape and could name a different place on the new
    // one.
    distanceTravelled = pathComponent->Path().ClosestDistanceAlongPath(GetTransform().Position());
}

void PathFollower::AddBoggie() {
    EmitCoupled();
    if (Object().ChildCount() > 0) Object().GetChild(0)->SetActive(true);
    StartSequence(AddBoggieOverTime());
}

void PathFollower::EmitCoupled() const {
    if (!Trace::Enabled()) return;
    // Stays -1 when this wagon is in none of the run's slots.
    int slot = -1;
    const LevelRun& level = *LevelRun::Instance;  // only the run couples wagons
    for (size_t i = 0; i < level.boggies.size(); ++i)
        if (level.boggies[i] == this) slot = static_cast<int>(i);
    Trace::Emit({{"ev", "game"}, {"op", "AddBoggie"}, {"slot", slot}});
}

Sequence PathFollower::AddBoggieOverTime() {
    // Each step moves from wherever the wagon has grown to, so it swells fast and eases in.
    for (TimedStep step(kCouplingSeconds); step.Continues(); co_await step.Advance())
        GetTransform().SetLocalScale(glm::mix(GetTransform().LocalScale(), glm::vec3(1.0f), step.Fraction()));
}

// Only the distance changes here; the pose follows at the next PlaceOnPath.
void PathFollower::ReverseTrainForRevive() { distanceTravelled -= kReverseDistance; }

}  // namespace rv
