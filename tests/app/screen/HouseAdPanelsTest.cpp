/*
 * While an ad shows, its panels take the finger, so the game behind gets none of it. A press and
 * release both on the close button end a rewarded video without the reward, and watching it
 * through earns it. The panels and the tests share one service: each frame hands the finger to the
 * panels, then polls the service, which reports the outcome through a callback. A press begun on
 * the ad stays the ad's until lifted, even once the ad is gone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/screen/HouseAdPanels.h"
#include "engine/Runtime.h"
#include "platform/HouseAdService.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::kFrame;
constexpr glm::vec2 kOnClose = HouseAdPanels::kCloseCentre;
constexpr glm::vec2 kElsewhere{540, 700};

// A rewarded video on show, with the panels in front of it and the outcome kept.
struct Showing : ::testing::Test {
    Runtime runtime;
    HouseAdService ads;
    HouseAdPanels panels{ads};
    // Empty means the callback has not run, which is different from false, a video ended without
    // the reward.
    std::optional<bool> completed;

    void SetUp() override {
        ads.ShowRewardedVideo([this](bool done, std::string) { completed = done; });
        ASSERT_EQ(ads.ShowingNow(), HouseAdService::Showing::RewardedVideo);
    }
    // One frame: the finger goes to the panels first, then the service moves on.
    bool Frame(bool held, glm::vec2 at) {
        const bool taken = panels.TakeFinger(held, at);
        ads.Poll(kFrame);
        return taken;
    }
};

TEST_F(Showing, ATapOnCloseEndsTheVideoEarlyWithoutTheReward) {
    EXPECT_TRUE(Frame(true, kOnClose));
    EXPECT_TRUE(Frame(false, kOnClose));
    // One more frame lets the service move on after the release before the outcome is read.
    Frame(false, kOnClose);
    ASSERT_TRUE(completed.has_value());
    EXPECT_FALSE(*completed);
    EXPECT_EQ(ads.ShowingNow(), HouseAdService::Showing::Nothing);
}

TEST_F(Showing, ThePanelTakesEveryOtherTouchAndIgnoresIt) {
    EXPECT_TRUE(Frame(true, kElsewhere)) << "the game behind the ad must not see the finger";
    EXPECT_TRUE(Frame(false, kOnClose)) << "a press elsewhere released on close is no tap";
    EXPECT_TRUE(Frame(true, kOnClose));
    EXPECT_TRUE(Frame(false, kElsewhere)) << "nor is a press on close released elsewhere";
    EXPECT_FALSE(completed.has_value());
    EXPECT_EQ(ads.ShowingNow(), HouseAdService::Showing::RewardedVideo);
}

TEST_F(Showing, WatchedToTheEndItPaysAndAFingerStillDownStaysTheAdsUntilLifted) {
    Frame(true, kElsewhere);
    // The limit makes a video that never ends fail at the check below instead of looping for ever.
    for (int i = 0; i < 5 * 60 + 2 && !completed; ++i) Frame(true, kElsewhere);
    ASSERT_TRUE(completed.has_value());
    EXPECT_TRUE(*completed);
    EXPECT_TRUE(Frame(true, kElsewhere)) << "the press began on the ad; the game must not take it as its own";
    Frame(false, kElsewhere);  // lifted: the game sees no finger either way
    EXPECT_FALSE(Frame(true, kElsewhere)) << "a fresh press after the ad is the game's";
}

TEST(HouseAdPanels, WithNothingShownTheFingerIsTheGames) {
    Runtime runtime;
    HouseAdService ads;
    HouseAdPanels panels{ads};
    EXPECT_FALSE(panels.TakeFinger(true, kOnClose));
    EXPECT_FALSE(panels.TakeFinger(false, kOnClose));
}

}  // namespace
}  // namespace rv
