/*
 * Plays the level-completed screen from its showing to the scene reload and checks what each way
 * of collecting pays. A plain claim or a watched video stores the coins, runs the coin shower,
 * shows an interstitial and then reloads; a skipped or unavailable video pays the plain 75 and
 * reloads without the shower. The fixture sets the reward and run count, and the tests read the
 * outcome from the stored coins and the recorded events with their times. Later tests cover the
 * offer choice, the counters, repeated taps and the collect button's delay.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Time.h"
#include "tests/game/screens/ScreenFlowTest.h"

namespace rv {
namespace {

using test::kFrame;

// The screens of a finished normal level, with its reward of 75.
class LevelCompletedTest : public test::ScreenFlowTest {
protected:
    LevelCompletedTest() {
        Frame();
        LevelGenerator::Instance->coinsToGive = LevelGenerator::kNormalLevelCoins;
    }

    // The screen as the finish sequence shows it, after `runs` runs since launch.
    void Show(int runs = 1) {
        // Set before the screen is shown, because the choice between the double and the triple
        // offer depends on it.
        KestrowGameManager::Instance->round = runs;
        GUIManager::Instance->ShowLevelCompletedGUI();
        Frame();
    }
    static int Coins() { return StorageManager::Instance->coins(); }
    // Takes the first such event; at() throws if there was none, so a missing event fails the test
    // instead of reading past the end.
    double TimeOf(const std::string& ev, const std::string& op) const { return TimesOf(ev, op).at(0); }
    bool Reloaded() const { return Count("scene", "loaded") > 0; }
    // Gives up silently at the limit, so a caller that relies on the reload must check Reloaded()
    // itself. The limit counts game time: with a time scale of 0 it would never be reached.
    void RunUntilReloaded(double limit) {
        const double begin = rt.Time().time;
        while (!Reloaded() && rt.Time().time - begin < limit) Frame();
    }
};

// One way to collect and its expected outcome. The gain is 75 times the multiplier after a
// completed video and the plain 75 after a skipped one.
struct Claim {
    const char* name;
    const char* button;
    int runs;  // runs since launch: from the third one on, the triple offer replaces the double
    bool videoReady;
    bool videoCompletes;
    int gained;
    bool shower;
    bool multiplierAttempt;
};

class LevelCompletedClaim : public LevelCompletedTest, public ::testing::WithParamInterface<Claim> {};

TEST_P(LevelCompletedClaim, StoresTheRewardAndReloads) {
    const Claim& c = GetParam();
    // Starts above zero, so that a claim which overwrote the balance instead of adding to it would
    // show.
    StorageManager::Instance->coins(1000);
    Ads().rewardedAvailable = c.videoReady;
    Ads().rewardedCompletes = c.videoCompletes;
    Show(c.runs);
    Seconds(1.5);  // the plain collect has popped in by now
    ASSERT_TRUE(Tap(c.button));
    const double tappedAt = rt.Time().time;
    RunUntilReloaded(3);
    ASSERT_TRUE(Reloaded());

    EXPECT_EQ(Coins(), 1000 + c.gained);
    EXPECT_EQ(Count("game", "ShootCoin"), c.shower ? LevelCompletedGUI::kShowerCoins : 0);
    EXPECT_EQ(Count("sound", "PlayClick"), 1);
    // Watching and skipping both record the current run as the last attempt; a plain collect
    // leaves it at 0.
    EXPECT_EQ(KestrowGameManager::Instance->x3CoinCollectRound, c.multiplierAttempt ? c.runs : 0);
    const double reloadedAt = TimeOf("scene", "loaded");
    if (c.shower) {
        const double claimedAt = TimeOf("game", "ShowCoinsClaimAnimation");
        // The waits end on frame boundaries, so the tolerance is one and a half frames for the
        // first wait and a frame more for the two together.
        EXPECT_NEAR(TimeOf("ad", "ShowInterstitial") - claimedAt, 1.4, 1.5 * kFrame) << "after the count";
        EXPECT_NEAR(reloadedAt - claimedAt, 1.4 + 0.1, 2.5 * kFrame) << "then a tenth of a second";
    } else {
        EXPECT_LE(reloadedAt - tappedAt, 5 * kFrame) << "straight on to the next level";
        EXPECT_EQ(Count("ad", "ShowInterstitial"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(LevelCompletedGUI, LevelCompletedClaim,
                         ::testing::Values(Claim{"PlainCollect", "CollectButton", 1, true, true, 75, true, false},
                                           Claim{"DoubleWatched", "CollectX2Button", 1, true, true, 150, true, true},
                                           Claim{"TripleWatched", "CollectX3Button", 3, true, true, 225, true, true},
                                           Claim{"DoubleSkipped", "CollectX2Button", 2, true, false, 75, false, true},
                                           Claim{"TripleSkipped", "CollectX3Button", 4, true, false, 75, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A multiplier tap that finds no video (the ad-ready indicator keeps the buttons from it, but
// the video may go in the same fifth of a second) pays the plain reward and moves on at once.
class LevelCompletedNoVideo : public LevelCompletedTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelCompletedNoVideo, PaysThePlainRewardAndReloadsAtOnce) {
    const bool triple = GetParam();
    StorageManager::Instance->coins(0);
    Ads().rewardedAvailable = false;
    Show(triple ? 3 : 1);
    // The methods are called directly because a tap on the button could be blocked by the
    // indicator.
    if (triple)
        rig.completed->CollectX3Button();
    else
        rig.completed->CollectX2Button();
    // Read before another frame runs: the coins must be stored within the call, ahead of the
    // reload.
    EXPECT_EQ(Coins(), 75);
    Frame();
    EXPECT_TRUE(Reloaded());
    EXPECT_EQ(Count("game", "ShootCoin"), 0);
    EXPECT_EQ(Count("ad", "ShowRewardedVideo"), 0);
    EXPECT_EQ(KestrowGameManager::Instance->x3CoinCollectRound, triple ? 3 : 1) << "the attempt counts";
}

INSTANTIATE_TEST_SUITE_P(LevelCompletedGUI, LevelCompletedNoVideo, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Triple" : "Double"); });

// A run number, the run of the last multiplier attempt (0 for none) and whether the triple is
// offered.
struct Offer {
    int round;
    int lastAttempt;
    bool triple;
};

class LevelCompletedOffer : public LevelCompletedTest, public ::testing::WithParamInterface<Offer> {};

TEST_P(LevelCompletedOffer, TheTripleComesFromTheThirdRunWithoutAnAttempt) {
    KestrowGameManager::Instance->x3CoinCollectRound = GetParam().lastAttempt;
    Show(GetParam().round);
    EXPECT_EQ(rig.completed->multiplierButtons[LevelCompletedGUI::kX2]->ActiveSelf(), !GetParam().triple);
    EXPECT_EQ(rig.completed->multiplierButtons[LevelCompletedGUI::kX3]->ActiveSelf(), GetParam().triple);
    EXPECT_EQ(rig.completed->coinsForCollectingText->text, "75");
}

// The triple needs three runs since the last attempt: 3 - 0 = 3 and 8 - 5 = 3 offer it, while 2 -
// 0 = 2 and 7 - 5 = 2 still give the double.
INSTANTIATE_TEST_SUITE_P(LevelCompletedGUI, LevelCompletedOffer,
                         ::testing::Values(Offer{1, 0, false}, Offer{2, 0, false}, Offer{3, 0, true}, Offer{9, 0, true},
                                           Offer{5, 5, false}, Offer{7, 5, false}, Offer{8, 5, true}),
                         [](const auto& info) {
                             return "Run" + std::to_string(info.param.round) + "AfterAttemptIn" +
                                    std::to_string(info.param.lastAttempt);
                         });

TEST_F(LevelCompletedTest, TheWholeRewardIsStoredAtOnceWhileTheCounterStillCountsUp) {
    StorageManager::Instance->coins(0);
    Show();
    EXPECT_EQ(rig.completed->coinValueScript->coinValue->text, "0");
    rig.completed->CollectButton();
    EXPECT_EQ(Coins(), 75) << "kept even if the game closes now";
    EXPECT_EQ(rig.completed->coinsForCollectingText->text, "75");

    const Text& counter = *rig.completed->coinValueScript->coinValue;
    const Text& reward = *rig.completed->coinsForCollectingText;
    int lastCounted = 0;
    int lastReward = 75;
    double rewardZeroAt = -1;
    // Stops just short of the 1.4 s the count takes, so the counter must still be below 75 on each
    // pass. Time starts at one frame because the frame is run before the texts are read.
    for (double t = kFrame; t < 1.38; t += kFrame) {
        Frame();
        const int counted = std::stoi(counter.text);
        const int left = std::stoi(reward.text);
        EXPECT_GE(counted, lastCounted);
        EXPECT_LT(counted, 75) << "at " << t;
        EXPECT_LE(left, lastReward);
        // Keeps the first moment at zero; later passes must not move it.
        if (left == 0 && rewardZeroAt < 0) rewardZeroAt = t;
        // Ends slightly before the cut at 0.8 s, so that frame rounding cannot fail the check.
        if (t < 0.78) {
            EXPECT_GT(left, 0) << "at " << t;
        }
        lastCounted = counted;
        lastReward = left;
    }
    EXPECT_GT(lastCounted, 65);
    EXPECT_NEAR(rewardZeroAt, 0.8, 1.5 * kFrame) << "cut to 0 at 0.8 s, before it would run out at 0.9 s";
    // Carries the time from about 1.38 s to 1.43 s, past the end of the count.
    Seconds(0.05);
    EXPECT_EQ(counter.text, "75");
    EXPECT_EQ(Coins(), 75);
}

TEST_F(LevelCompletedTest, TapsAfterAClaimHasStartedDoNothingAndPlayNoSound) {
    StorageManager::Instance->coins(0);
    Show();
    Seconds(1.5);
    ASSERT_TRUE(Tap("CollectButton"));
    Frame();
    // Tap reports that the button was hit, not that the claim was accepted; the counts below show
    // that it was ignored.
    EXPECT_TRUE(Tap("CollectButton")) << "still on screen";
    EXPECT_TRUE(Tap("CollectX2Button"));
    // Called directly, since on the first run the double is offered and the triple button is
    // hidden.
    rig.completed->CollectX3Button();
    RunUntilReloaded(3);
    EXPECT_EQ(Coins(), 75);
    EXPECT_EQ(Count("sound", "PlayClick"), 1);
    EXPECT_EQ(Count("game", "ShootCoin"), 10);
    EXPECT_EQ(Count("game", "ShowCoinsClaimAnimation"), 1);
    EXPECT_EQ(Count("ad", "ShowRewardedVideo"), 0);
}

TEST_F(LevelCompletedTest, TapsWhileTheVideoIsUpWaitForItsOutcome) {
    StorageManager::Instance->coins(0);
    // Keeps the video up for 30 frames, long enough for the calls below to arrive before its
    // outcome.
    Ads().framesPerShow = 30;
    Show();
    Seconds(1.5);
    ASSERT_TRUE(Tap("CollectX2Button"));
    Frame();
    rig.completed->CollectX2Button();
    rig.completed->CollectButton();
    EXPECT_EQ(Coins(), 0) << "neither a fallback nor a plain claim under the video";
    RunUntilReloaded(3);
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(Count("sound", "PlayClick"), 1);
    EXPECT_EQ(Count("ad", "ShowRewardedVideo"), 1);
}

TEST_F(LevelCompletedTest, TheCollectButtonWaitsOneSecondOfRealTimeHoweverSlowTheGame) {
    Show();
    // At a tenth of the speed, 0.95 s of real time moves game time by under 0.1 s, so a delay on
    // game time would last about ten real seconds.
    Time::SetTimeScale(0.1f);
    Seconds(0.95);
    EXPECT_EQ(rig.completed->collectButtonPopupAnim->GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(Tap("CollectButton")) << "invisible, so not tappable";
    Seconds(0.45);
    // About 1.4 s of real time has passed by now, but only some 0.14 s of game time, and the
    // button must be almost at full size.
    EXPECT_GT(rig.completed->collectButtonPopupAnim->GetTransform().LocalScale().x, 0.9f);
}

}  // namespace
}  // namespace rv
