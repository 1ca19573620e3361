#pragma once

namespace rv {

class GameContent;
class LevelGenerator;
class SceneObject;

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
