#include "game/scenes/TrainTemplate.h"

#include <string>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/SceneObject.h"
#include "game/content/TrainDefinition.h"
#include "game/models/TrainModels.h"
#include "game/track/NearMiss.h"
#include "game/train/LevelRun.h"
#include "game/train/PathFollower.h"
#include "game/train/Player.h"
#include "game/train/locomotiveController.h"

namespace rv {

namespace {
// The pick-up volume reaches the passengers waiting beside the track; the near-miss volume
// reaches a little further, so brushing past an open obstacle raises the flag without a crash.
constexpr glm::vec3 kPickUpSize{2.4f, 2.0f, 1.6f};
constexpr glm::vec3 kNearMissSize{4.4f, 2.4f, 3.6f};
constexpr glm::vec3 kStopVolumeSize{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 kVolumeCentre{0.0f, 1.0f, 0.0f};

// The back wagons start behind the beginning of the track: they wait there, hidden, rather
// than wrapping round to its far end, and a train that overruns the track stops at its end.
void Follower(SceneObject& car, float startDistance) {
    // Until a track is bound, the cars stand in a straight line as they would on a straight
    // track (as the template browser shows a train).
    car.GetTransform().SetLocalPosition({0, 0, startDistance});
    auto* follower = car.AddComponent<PathFollower>();
    follower->distanceTravelled = startDistance;
    follower->endOfPathInstruction = EndOfPathInstruction::Stop;
}

SceneObject* Volume(const char* name, const char* tag, SceneObject& parent, glm::vec3 size, bool trigger) {
    SceneObject* o = SceneObject::Create(name, &parent);
    o->SetTag(tag);
    o->GetTransform().SetLocalPosition(kVolumeCentre);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->isTrigger = trigger;
    return o;
}
}  // namespace

SceneObject* TrainTemplate::Build(const TrainDefinition& train) {
    SceneObject* root = SceneObject::Create("Train " + train.name);
    root->AddComponent<Body>();
    auto* player = root->AddComponent<Player>();
    player->maxSpeed = train.maxSpeed;

    SceneObject* locomotive = BuildLocomotive(train, *root);
    player->engine = locomotive->GetComponent<PathFollower>();
    player->engineCrashObj = {locomotive->FindChild("Crash1"), locomotive->FindChild("Crash2")};
    for (int slot = 0; slot < LevelRun::kWagonSlots; ++slot) {
        SceneObject* wagon = BuildWagon(train, *root, slot);
        player->boggies.push_back(wagon->GetComponent<PathFollower>());
        player->trainBoggies.push_back(wagon);
    }
    return root;
}

SceneObject* TrainTemplate::BuildLocomotive(const TrainDefinition& train, SceneObject& root) {
    SceneObject* locomotive = SceneObject::Create("Locomotive", &root);
    Follower(*locomotive, train.locomotiveStart);
    TrainModels::Locomotive(train, locomotive)->AddComponent<locomotiveController>();  // first child: the normal model
    for (int slot : {0, 1}) {
        SceneObject* crash = TrainModels::LocomotiveCrash(train, slot, locomotive);
        crash->SetName("Crash" + std::to_string(slot + 1));
        crash->SetActive(false);
    }
    AddVolumes(train, *locomotive);
    return locomotive;
}

void TrainTemplate::AddVolumes(const TrainDefinition&, SceneObject& locomotive) {
    Volume("MagneticArea", kPickUpTag, locomotive, kPickUpSize, false);
    Volume("EngineStopTrigger", kStopVolumeTag, locomotive, kStopVolumeSize, true);
    Volume("NearMissArea", "Untagged", locomotive, kNearMissSize, true)->AddComponent<NearMiss>();
}

SceneObject* TrainTemplate::BuildWagon(const TrainDefinition& train, SceneObject& root, int slot) {
    SceneObject* wagon = SceneObject::Create("Wagon " + std::to_string(slot), &root);
    Follower(*wagon, train.WagonStart(slot));
    SceneObject* model = TrainModels::Wagon(train, wagon);
    if (slot > 0) {  // waits, hidden and small, for its passengers
        model->SetActive(false);
        wagon->GetTransform().SetLocalScale(glm::vec3(train.wagonStartScale));
    }
    return wagon;
}

}  // namespace rv
