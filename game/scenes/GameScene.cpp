/*
 * Assembles the game scene in code: managers and sounds, then the camera, the object pool and the
 * screens. The managers come first because the level generator made among them is handed on to the
 * screens. The sounds and their settings come from the loaded content, while the pooled objects
 * and the near-miss effects come from their own templates.
 */
#include "game/scenes/GameScene.h"

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/content/GameContent.h"
#include "game/feedback/KestrowHapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/flow/KestrowGameManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/TimeManager.h"
#include "game/progress/StorageManager.h"
#include "game/scenes/PooledObjects.h"
#include "game/scenes/ScreensBuilder.h"
#include "game/screens/GUIManager.h"
#include "game/track/NearMissShooter.h"
#include "game/track/ObjectPooler.h"
#include "game/train/CameraFollow.h"

namespace rv {

namespace {
// The camera's starting pose: above and behind the start, looking down the track, as the
// camera is put back after a revive.
constexpr glm::vec3 kCameraStart{0.0f, 9.0f, -1.5f};
constexpr glm::vec3 kCameraAngles{55.0f, 0.0f, 0.0f};
constexpr float kCameraFieldOfView = 74.0f;
}  // namespace

void GameScene::Build(const GameContent& content) {
    LevelGenerator& level = BuildManagers(content);
    BuildCameraRig();
    BuildPool();
    BuildScreens(level);
}

LevelGenerator& GameScene::BuildManagers(const GameContent& content) {
    SceneObject::Create("KestrowGameManager")->AddComponent<KestrowGameManager>();
    SceneObject::Create("StorageManager")->AddComponent<StorageManager>();
    SceneObject::Create("TimeManager")->AddComponent<TimeManager>();
    SceneObject::Create("KestrowHapticManager")->AddComponent<KestrowHapticManager>();

    SceneObject* sounds = SceneObject::Create("SoundManager");
    auto* soundManager = sounds->AddComponent<SoundManager>();
    // Each slot gets its own child object and source, so sounds keep separate clips, volumes and
    // looping. The sources are appended in the order of the content's slots, so reordering the
    // slots reorders gameSounds too.
    for (const SoundSynth::Slot& slot : content.sounds) {
        auto* source = SceneObject::Create(slot.name, sounds)->AddComponent<AudioSource>();
        source->clip = slot.clip;
        source->volume = slot.volume;
        source->loop = slot.loop;
        soundManager->gameSounds.push_back(source);
    }

    // The reference points to a component held by its scene object, so it is good only while that
    // object lives.
    return *SceneObject::Create("LevelGenerator")->AddComponent<LevelGenerator>();
}

void GameScene::BuildCameraRig() {
    SceneObject* rig = SceneObject::Create("Main Camera");
    rig->SetTag("MainCamera");
    rig->GetTransform().SetPose(kCameraStart, EulerToQuat(kCameraAngles));
    rig->AddComponent<Camera>()->fieldOfView = kCameraFieldOfView;
    // The shop's viewpoint stands on the shop's own stage, which hands it to the camera.
    rig->AddComponent<CameraFollow>();
}

void GameScene::BuildPool() {
    auto* pooler = SceneObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
    pooler->pools.push_back(PooledObjects::DroppingPassengers());
}

void GameScene::BuildScreens(LevelGenerator& level) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* screens = canvas->AddComponent<GUIManager>();
    // The screens need the canvas as their parent and the GUIManager to belong to, so both exist
    // before this call.
    ScreensBuilder::Build(*canvas, *screens, level);

    // Near-miss labels are widgets of the canvas, floating up from the middle of the screen.
    SceneObject* shooter = SceneObject::Create("NearMissShooter", canvas);
    // Both templates are looked up by path here, so they must be registered before the scene is
    // built. The label comes first and the coin effect second; keep that order, as the list itself
    // carries no names.
    shooter->AddComponent<NearMissShooter>()->templates = {Resources::Load(PooledObjects::kNearMissLabelPath),
                                                           Resources::Load(PooledObjects::kCoinEffectPath)};
}

}  // namespace rv
