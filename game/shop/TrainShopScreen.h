#pragma once

namespace rv {

class GameContent;
class SceneObject;
class TrainGUI;

// The train shop panel, hidden at load: a header with the way back and the coin counter, the
// preview train behind a clear middle, the unlock, advertisement and level-progress controls,
// and the grid of shop items, one tile per item of the shop in its order, each tile tappable
// as "ClickShopItem:<name>". Builds the shop's 3D stage with it.
class TrainShopScreen {
public:
    static constexpr float kTile = 280, kTileGap = 20;
    static constexpr int kColumns = 3;
    static constexpr float kLockedAlpha = 0.45f;

    static TrainGUI* Build(SceneObject& canvas, const GameContent& content);

private:
    static void BuildHeader(SceneObject& screen, TrainGUI& gui);
    static void BuildControls(SceneObject& screen, TrainGUI& gui);
    static void BuildItems(SceneObject& screen, TrainGUI& gui, const GameContent& content);
    static SceneObject* BuildItem(SceneObject& grid, TrainGUI& gui, const char* name, bool forCoins, int value);
};

}  // namespace rv
