// The reward screen and the revive offer as the game scene lays them out: every button within
// reach of a tap by its handler name, and the paid-out coins flying from the reward to the
// counter's icon on the canvas, not merely in their transforms.
#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/UiRect.h"
#include "game/progress/CoinsMovementAnimation.h"
#include "game/screens/GUIManager.h"
#include "game/screens/LevelCompletedGUI.h"
#include "platform/Platform.h"
#include "tests/game/scenes/ShippedGameScene.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::kFrame;

class RewardScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::LoadShippedGameScene(rt));
        Seconds(0.1);
    }
    void Seconds(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            rt.Step(kFrame);
            Platform::Poll(kFrame);
        }
    }
    // Whether a finger at the button's centre would land on it.
    bool Reachable(const std::string& handler) {
        Button* button = rt.GetUi().FindButton(handler);
        if (!button || !button->Object().ActiveInHierarchy()) return false;
        const UiRect* rect = button->Object().GetComponent<UiRect>();
        return rect && rt.GetUi().HitTest(rect->Resolve().Center()) == button;
    }
    static glm::vec2 CanvasCentre(const SceneObject& widget) {
        return widget.GetComponent<UiRect>()->Resolve().Center();
    }

    Runtime rt;
};

TEST_F(RewardScreens, TheRewardButtonsComeWithinReachAsTheScreenLetsThemIn) {
    GUIManager::Instance->ShowLevelCompletedGUI();
    Seconds(0.5);
    EXPECT_TRUE(Reachable("CollectX2Button")) << "a video is ready";
    EXPECT_FALSE(Reachable("CollectX3Button")) << "not offered on the first run";
    EXPECT_FALSE(Reachable("CollectButton")) << "held back for a second";
    Seconds(1);
    EXPECT_TRUE(Reachable("CollectButton"));
}

TEST_F(RewardScreens, TheOffersButtonsComeWithinReachAsTheOfferLetsThemIn) {
    GUIManager::Instance->ShowOneLastChanceGUIGUI();
    Seconds(0.5);
    EXPECT_TRUE(Reachable("OnContinueButtonClick"));
    EXPECT_FALSE(Reachable("OnNoThanksButtonClick"));
    Seconds(3);
    EXPECT_TRUE(Reachable("OnNoThanksButtonClick"));
}

TEST_F(RewardScreens, CoinsFlyFromTheRewardToTheCountersIcon) {
    GUIManager::Instance->ShowLevelCompletedGUI();
    Seconds(0.1);
    LevelCompletedGUI& screen = *LevelCompletedGUI::Instance;
    screen.CollectButton();
    Seconds(kFrame);  // the first coin hangs itself under the counter on its first frame
    SceneObject& counter = *screen.destinationCoinParent;
    Ref<SceneObject> coin;
    for (SceneObject* child : counter.Children())
        if (child->GetComponent<CoinsMovementAnimation>()) coin = child;
    ASSERT_TRUE(coin);
    EXPECT_LT(glm::distance(CanvasCentre(*coin), CanvasCentre(*screen.coinsForCollecting)), 1.0f)
        << "it sets off from the reward";

    Seconds(0.75);
    ASSERT_TRUE(coin);
    const SceneObject* icon = counter.FindChild("CoinIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_LT(glm::distance(CanvasCentre(*coin), CanvasCentre(*icon)), 2.0f) << "and lands on the counter's icon";
    EXPECT_GT(glm::distance(CanvasCentre(*icon), CanvasCentre(*screen.coinsForCollecting)), 300.0f)
        << "a flight worth the name";
}

}  // namespace
}  // namespace rv
