#include "game/shop/TrainShopStage.h"

#include "engine/SceneObject.h"
#include "game/content/GameContent.h"
#include "game/models/MeshCache.h"
#include "game/models/Models.h"
#include "game/models/TrainModels.h"
#include "game/shop/TrainShopTrainsPack.h"
#include "game/shop/TrainShopViewpoint.h"
#include "game/train/RotationScript.h"
#include "game/train/locomotiveController.h"

namespace rv {

namespace {
// Far to the side of every level, so the level's own train and city stay out of the picture.
constexpr glm::vec3 kStagePosition{-400.0f, 0.0f, 0.0f};
// The camera looks at the turntable from the front left, as at a model in a shop window, far
// enough back and tilted so that the locomotive and its wagon, all the way round, stand in the
// clear band between the header and the shop's controls (the "Complete level N" banner). The
// canvas keeps its 9:16 shape, so on a taller screen that band is a smaller share of the
// picture and lies lower in it: the train is sized and placed for both.
constexpr glm::vec3 kViewpoint{-11.6f, 7.6f, -17.6f};
constexpr glm::vec3 kViewAngles{29.6f, 33.0f, 0.0f};
constexpr float kTurntableRadius = 3.4f;
}  // namespace

SceneObject* TrainShopStage::Build(const GameContent& content) {
    SceneObject* stage = Models::Group("TrainShopStage", nullptr, kStagePosition);
    Models::Part("Floor", stage, MeshCache::Cylinder(14.0f, 0.1f, 40), Models::Hex(0x3d4f7a), {0, -0.05f, 0});
    Models::Group("Viewpoint", stage, kViewpoint, kViewAngles)->AddComponent<TrainShopViewpoint>();

    SceneObject* pack = Models::Group("TrainShopTrainsPack", stage);
    pack->AddComponent<TrainShopTrainsPack>();
    for (const ShopDefinition::Item& item : content.shop.items) Preview(content, item.name.c_str(), *pack);
    pack->SetActive(false);  // the shop shows it once it knows which train is looked at
    return pack;
}

SceneObject* TrainShopStage::Preview(const GameContent& content, const char* name, SceneObject& pack) {
    const TrainDefinition& train = content.trains.at(name);
    SceneObject* turntable = Models::Group(name, &pack);
    Models::Part("Turntable", turntable, MeshCache::Cylinder(kTurntableRadius, 0.16f, 40), Models::Hex(0xd9dde6),
                 {0, 0.08f, 0});
    auto* turning = turntable->AddComponent<RotationScript>();
    turning->rotationAxis = {0, 1, 0};
    turning->rotationSpeed = kTurntableDegreesPerSecond;
    // The locomotive and its first wagon, coupled, centred on the table.
    const float wagonOffset = -(0.5f * train.locomotiveLength + train.gap + 0.5f * train.wagonLength);
    const float centre = -0.5f * wagonOffset;
    SceneObject* locomotive =
        TrainModels::Locomotive(train, Models::Group("Locomotive", turntable, {0, 0.16f, centre}));
    locomotive->AddComponent<locomotiveController>();
    TrainModels::Wagon(train, Models::Group("Wagon", turntable, {0, 0.16f, centre + wagonOffset}));
    turntable->SetActive(false);
    return turntable;
}

}  // namespace rv
