#pragma once
#include <tuple>

namespace rv {

class CameraFollow;
class GameContent;
class GUIManager;
class InGameGUI;
class KestrowGameManager;
class KestrowHapticManager;
class LevelGenerator;
class MainMenuGUI;
class NearMissShooter;
class ObjectPooler;
class SceneObject;
class SoundManager;
class StorageManager;
class TimeManager;

// Every instance the game scene holds from the moment it is built, on objects that start
// active: the game's code reaches these through `Instance` without a guard, and a test rig that
// runs that code builds them too. The hidden screens come to life when first shown and the
// train when the level flow loads it, so those are still tested for where they are reached.
using GameSceneInstances =
    std::tuple<KestrowGameManager, StorageManager, TimeManager, KestrowHapticManager, SoundManager, LevelGenerator,
               CameraFollow, ObjectPooler, GUIManager, InGameGUI, MainMenuGUI, NearMissShooter>;

// The "Game" scene as code: the managers, the camera rig, the object pool and the canvas with
// every screen, their widgets bound to the handlers by name. The level and the train come
// from templates that the level flow loads on its first frame.
class GameScene {
public:
    static constexpr const char* kName = "Game";

    static void Build(const GameContent& content);

private:
    static LevelGenerator& BuildManagers(const GameContent& content);
    static void BuildCameraRig();
    static void BuildPool();
    static void BuildScreens(LevelGenerator& level);
};

}  // namespace rv
