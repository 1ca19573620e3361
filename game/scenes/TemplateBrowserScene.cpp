/*
 * Sets up a scene for stepping through trains and obstacles. Register files a builder for each
 * obstacle and one for the scene; when the scene is built, the paths from BrowsedPaths are loaded
 * as templates and collected in Storage, next to a SceneManager1 that gets an empty SceneWorld
 * object. Registration has to come first, since building the scene loads the obstacles by their
 * registered paths.
 */
#include "game/scenes/TemplateBrowserScene.h"

#include <utility>

#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "game/content/GameContent.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/SceneManager1.h"
#include "game/flow/Storage.h"
#include "game/models/MeshCache.h"
#include "game/models/Models.h"
#include "game/scenes/LevelTemplate.h"

namespace rv {

namespace {
using Kind = LevelDefinition::ObstacleKind;

const std::pair<const char*, Kind> kObstacles[] = {{"Gate", Kind::Gate},
                                                   {"Block", Kind::Block},
                                                   {"BigGate", Kind::BigGate},
                                                   {"Block2", Kind::Block2},
                                                   {"Rotating", Kind::Rotating}};

// Beside the shown template, a little above and in front, so a whole train or crossing fits.
constexpr glm::vec3 kCameraPosition{9.0f, 5.5f, -5.0f};
constexpr glm::vec3 kCameraAngles{25.0f, -48.0f, 0.0f};

SceneObject* BuildObstacle(Kind kind) {
    SceneObject* holder = SceneObject::Create("Obstacle");
    // Only the kind is set; the other fields keep the defaults of the definition.
    LevelDefinition::Obstacle obstacle;
    obstacle.kind = kind;
    LevelTemplate::BuildMovingObstacle(obstacle, *holder);
    return holder;
}
}  // namespace

void TemplateBrowserScene::Register(const GameContent& content) {
    // `kind = kind` copies the value into the lambda, because C++17 does not allow capturing a
    // structured binding directly.
    for (const auto& [name, kind] : kObstacles)
        Resources::Register(kObstaclePrefix + std::string(name), [kind = kind] { return BuildObstacle(kind); });
    // The content is captured by reference, so it must outlive every later build of the scene.
    Scenes::Register(kName, [&content] { Build(content); });
}

std::vector<std::string> TemplateBrowserScene::BrowsedPaths(const GameContent& content) {
    std::vector<std::string> paths;
    for (const auto& [name, train] : content.trains) paths.push_back(LevelGenerator::kTrainPathPrefix + name);
    for (const auto& [name, kind] : kObstacles) paths.push_back(kObstaclePrefix + std::string(name));
    return paths;
}

void TemplateBrowserScene::Build(const GameContent& content) {
    SceneObject* camera = Models::Group("Main Camera", nullptr, kCameraPosition, kCameraAngles);
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    Models::Part("Floor", nullptr, MeshCache::Cylinder(14.0f, 0.1f, 40), Models::Hex(0x8fbf6a), {0, -0.05f, 0});

    auto* storage = SceneObject::Create("Storage")->AddComponent<Storage>();
    // The order of the paths becomes the order of the templates; a path that loads nothing is left
    // out, so the list holds no null.
    for (const std::string& path : BrowsedPaths(content))
        if (const ObjectTemplate* shown = Resources::Load(path)) storage->menuSnakeTemplates.push_back(shown);
    auto* browser = SceneObject::Create("SceneManager1")->AddComponent<SceneManager1>();
    browser->sceneWorld = SceneObject::Create("SceneWorld");
}

}  // namespace rv
