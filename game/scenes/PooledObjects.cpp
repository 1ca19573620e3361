#include "game/scenes/PooledObjects.h"

#include <array>

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/flow/FinishLine.h"
#include "game/models/PassengerModels.h"
#include "game/scenes/LevelTemplate.h"
#include "game/screens/UiKit.h"
#include "game/track/DroppingPassenger.h"
#include "game/track/NearMissText.h"

namespace rv {

namespace {
constexpr int kDroppingPassengersReady = 5;  // one finish's worth, made with the scene
}  // namespace

void PooledObjects::Register() {
    Resources::Register(kDroppingPassengerPath, &BuildDroppingPassenger);
    Resources::Register(kNearMissLabelPath, &BuildNearMissLabel);
    Resources::Register(kCoinEffectPath, &BuildCoinEffect);
}

ObjectPooler::Pool PooledObjects::DroppingPassengers() {
    return {FinishLine::kDroppingPassengerTag, Resources::Load(kDroppingPassengerPath), kDroppingPassengersReady, true};
}

SceneObject* PooledObjects::BuildDroppingPassenger() {
    static_assert(PassengerModels::kDroppingLooks <= DroppingPassenger::kMostLooks);
    SceneObject* root = PassengerModels::DroppingPassenger(nullptr);
    // Each look, made when it is first picked, is drawn where it would be had it been made here.
    std::array<ScenePlaces, DroppingPassenger::kMostLooks> lookPlaces;
    for (int look = 0; look < PassengerModels::kDroppingLooks; ++look)
        lookPlaces[size_t(look)] = Runtime::Current().KeepScenePlaces(PassengerModels::kMostObjectsInALook);
    root->GetTransform().SetLocalScale(glm::vec3(0));  // it grows in when it steps off
    SceneObject* looks = root->FindChild("Person");
    // The finish sets every passenger down at one height below the track; the figures stand on
    // a step that brings their feet, once grown, up to the platform's top.
    const float step = LevelTemplate::kPlatformTop - FinishLine::kDroppingPassengerHeight;
    looks->GetTransform().SetLocalPosition({0, step / PassengerModels::kDroppingGrownScale, 0});
    auto* dropping = root->AddComponent<DroppingPassenger>();
    dropping->actualPerson = looks;
    dropping->makeLook = &PassengerModels::DroppingLook;
    dropping->lookCount = PassengerModels::kDroppingLooks;
    dropping->lookPlaces = lookPlaces;
    return root;
}

SceneObject* PooledObjects::BuildNearMissLabel() {
    Text* text =
        UiKit::Label("NearMissLabel", nullptr, {{0.5f, 0.5f}, {0, 0}, {700, 160}}, "NEAR MISS!", 110, UiKit::kGold);
    auto* label = text->Object().AddComponent<NearMissText>();
    label->endPosition = {0, 260, 0};
    return &text->Object();
}

SceneObject* PooledObjects::BuildCoinEffect() {
    SceneObject* coin = UiKit::Panel("NearMissCoin", nullptr, {{0.5f, 0.5f}, {0, 0}, {90, 90}}, UiKit::kGold, "circle");
    UiKit::Label("Plus", coin, {{0.5f, 0.5f}, {0, 0}, {90, 90}}, "+1", 48);
    return coin;
}

}  // namespace rv
