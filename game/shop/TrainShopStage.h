#pragma once

namespace rv {

class SceneObject;
struct ShopDefinition;
class GameContent;

// The 3D side of the train shop, well away from the level: a floor, the camera's viewpoint on
// it, and the preview pack with one train per shop item, each on its own slowly turning
// turntable, named like its item and hidden until the shop shows it.
class TrainShopStage {
public:
    static constexpr float kTurntableDegreesPerSecond = 25.0f;

    // Returns the preview pack (inactive, as the shop expects it at load).
    static SceneObject* Build(const GameContent& content);

private:
    static SceneObject* Preview(const GameContent& content, const char* name, SceneObject& pack);
};

}  // namespace rv
