#pragma once

namespace rv {

class SceneObject;
class GUIManager;

// The level-completed panel: the reward with its x2 or x3 offer (with the ad-ready indicator)
// and the collect button that pops in, and the coin counter the paid-out coins fly to.
class LevelCompletedScreen {
public:
    static constexpr const char* kCoinPath = "Ui/RewardCoin";

    static void Register();
    static void Build(SceneObject& canvas, GUIManager& screens);

private:
    static SceneObject* BuildCoin();
};

}  // namespace rv
