/*
 * Plays the revive offer from opening to outcome and checks its countdown, refusal, rewarded video
 * and completion line. Open stops game time and stamps the real time; SinceOpened measures trace
 * events from that stamp, so a test calls Open first. The countdown runs on real time, while the
 * 0.3 s between a refusal and the closing is game time, which the refusal has set running again.
 * ReviveOfferContinue repeats the flow for each video outcome, and CompletionLine checks the text
 * alone, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "game/train/PathFollower.h"
#include "tests/game/screens/ScreenFlowTest.h"

namespace rv {
namespace {

using test::kFrame;

// The offer as the level flow opens it after a crash two thirds down the track: game time
// stopped, panel shown, countdown started through Instance.
class ReviveOfferTest : public test::ScreenFlowTest {
protected:
    ReviveOfferTest() {
        Frame();
        LevelGenerator& level = *LevelGenerator::Instance;
        level.levelLength = 100;
        level.engine = rt.CreateObject("Locomotive")->AddComponent<PathFollower>();
        // Two thirds of the stretch from kStartDistance to the level length of 100, which the
        // offer shows as 66%.
        level.engine->distanceTravelled =
            LevelGenerator::kStartDistance + (100 - LevelGenerator::kStartDistance) * 2 / 3;
    }

    void Open() {
        TimeManager::Instance->PauseGame();
        GUIManager::Instance->HideInGameGUI();
        GUIManager::Instance->ShowOneLastChanceGUIGUI();
        OneLastChanceGUI::Instance->StartOneLastChanceGUI();
        // Stamped before the first frame, so the tick of second 0 measures as roughly zero.
        opened_ = rt.Time().unscaledTime;
        Frame();
    }
    // Real seconds since the offer opened of every event of that kind.
    std::vector<double> SinceOpened(const std::string& ev, const std::string& what) const {
        // Read on the real clock, because game time stands still while the offer counts down and
        // would give its ticks the same stamp.
        std::vector<double> times = TimesOf(ev, what, "rt");
        for (double& t : times) t -= opened_;
        return times;
    }
    static Component* GameOver() { return GUIManager::Instance->gameOverGUI.Get(); }

private:
    double opened_ = 0;
};

TEST_F(ReviveOfferTest, ARunOutCountdownTicksNineTimesThenEndsOnTheGameOverScreen) {
    Open();
    EXPECT_EQ(rig.offer->timerText->text, "8");
    EXPECT_EQ(rig.offer->timerProgress->fillAmount, 1.0f);
    // The ticks at 0, 1 and 2 s have shown 8, 7 and 6 by now, and the ring follows the number
    // shown, 6 of 8, not the fraction of a second.
    Seconds(2.5);
    EXPECT_EQ(rig.offer->timerText->text, "6");
    EXPECT_EQ(rig.offer->timerProgress->fillAmount, 6.0f / 8);
    while (!Shown(GameOver()) && SinceOpened("sound", "PlayCountDown").size() < 12) Frame();

    // Nine ticks because both ends count: 8 at second 0 down to 0 at second 8. The loop above also
    // gives up at twelve ticks, so a countdown that overruns fails here on its count.
    const std::vector<double> ticks = SinceOpened("sound", "PlayCountDown");
    ASSERT_EQ(ticks.size(), 9u);
    // Events can only fall on a frame, hence the tolerance of one and a half frames.
    for (size_t second = 0; second < ticks.size(); ++second) EXPECT_NEAR(ticks[second], double(second), kFrame * 1.5);
    ASSERT_TRUE(Shown(GameOver()));
    EXPECT_NEAR(SinceOpened("screen", "GameOverGUI").at(0), 8.0, kFrame * 1.5);
    EXPECT_EQ(rig.offer->timerText->text, "0");
    EXPECT_EQ(rig.offer->timerProgress->fillAmount, 0.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the refusal resumed the game";
    EXPECT_FALSE(rig.offer->GetComponent<Canvas>()->drawLayerEnabled) << "out of sight at once";
    // The refusal closes in two steps: the drawing layer goes off at once, while the panel object
    // stays active until the delay is over.
    EXPECT_TRUE(Shown(rig.offer));
    EXPECT_EQ(Count("sound", "PlayCrash"), 1);

    Seconds(0.35);
    EXPECT_FALSE(Shown(rig.offer)) << "closed 0.3 s of game time later";
    EXPECT_EQ(Count("sound", "PlayGameOverMenu"), 0) << "a timeout is silent";
    ASSERT_EQ(Count("ad", "ShowInterstitial"), 1);
    // 8 s of countdown plus the 0.3 s closing delay; game time runs at full speed by then, so the
    // two clocks add up.
    EXPECT_NEAR(SinceOpened("ad", "ShowInterstitial")[0], 8.3, kFrame * 1.5);
}

TEST_F(ReviveOfferTest, NoThanksPopsInAfterThreeSecondsAndEndsTheRunWithTheGameOverSound) {
    Open();
    EXPECT_EQ(rig.offer->percentageCompleted->text, "66% Completed");
    Seconds(2.9);
    EXPECT_EQ(rig.offer->noThanksPopupAnim->GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(Tap("OnNoThanksButtonClick")) << "invisible, so not tappable";
    // Carries the offer from 2.9 to 3.4 s, past the 3 s mark and far enough into the popup's
    // growth for the button to take a tap.
    Seconds(0.5);
    ASSERT_TRUE(Tap("OnNoThanksButtonClick"));
    // The crash sound comes with the refusal itself, so its stamp is the zero point for the delays
    // measured below.
    const double refusedAt = SinceOpened("sound", "PlayCrash").at(0);
    EXPECT_TRUE(Shown(GameOver()));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(rig.offer->GetComponent<Canvas>()->drawLayerEnabled);
    EXPECT_FALSE(Tap("OnNoThanksButtonClick")) << "the offer's layer is off";

    Seconds(0.35);
    EXPECT_FALSE(Shown(rig.offer));
    ASSERT_EQ(Count("sound", "PlayGameOverMenu"), 1);
    EXPECT_NEAR(SinceOpened("sound", "PlayGameOverMenu")[0] - refusedAt, 0.3, kFrame * 1.5);
    ASSERT_EQ(Count("ad", "ShowInterstitial"), 1);
    EXPECT_NEAR(SinceOpened("ad", "ShowInterstitial")[0] - refusedAt, 0.3, kFrame * 1.5);
}

// Refused at the last second, the countdown still runs out before the offer closes; the run
// ends once, with one game-over sequence and one interstitial.
TEST_F(ReviveOfferTest, ACountdownRunningOutAfterARefusalChangesNothing) {
    Open();
    // Refused at 7.85 s, the offer would close at about 8.15 s, so the countdown reaches its end
    // at 8 s inside that delay. The half second that follows covers both.
    Seconds(7.85);
    rig.offer->OnNoThanksButtonClick(true);
    Seconds(0.5);
    EXPECT_FALSE(Shown(rig.offer));
    EXPECT_EQ(Count("sound", "PlayCrash"), 1);
    EXPECT_EQ(Count("ad", "ShowInterstitial"), 1);
    EXPECT_EQ(Count("sound", "PlayGameOverMenu"), 1);
}

// One way the continue button can turn out: whether a video is available, whether it is watched to
// the end, and whether the run is then expected to go on.
struct Continue {
    const char* name;
    bool videoReady;
    bool videoCompletes;
    bool revived;
};

// WithParamInterface adds the parameter to the existing fixture, so Open and the trace helpers
// stay usable.
class ReviveOfferContinue : public ReviveOfferTest, public ::testing::WithParamInterface<Continue> {};

TEST_P(ReviveOfferContinue, TheVideoDecidesAndTheCountdownFallsSilent) {
    const Continue& c = GetParam();
    Ads().rewardedAvailable = c.videoReady;
    Ads().rewardedCompletes = c.videoCompletes;
    // 360 frames are 6 s, so a video begun at 4.5 s ends near 10.5 s, well after the countdown's 8
    // s.
    Ads().framesPerShow = 6 * 60;  // the video runs past the seconds left on the countdown
    Open();
    Seconds(4.5);
    ASSERT_TRUE(Tap("OnContinueButtonClick"));
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "game time runs again, also under the video";
    // Without a video the first tap already closes the offer, so the second finds no button to
    // land on.
    EXPECT_EQ(Tap("OnContinueButtonClick"), c.videoReady)
        << "while the video is up a second tap lands, and starts nothing";
    if (c.videoReady) {
        // Reaches 9.5 s, when the countdown would have run out but the video is still up; the 2 s
        // after it go past the video's end.
        Seconds(5);
        EXPECT_TRUE(Shown(rig.offer)) << "up until the video's outcome";
        EXPECT_FALSE(Shown(GameOver())) << "no refusal of the countdown's own";
    }
    Seconds(2);

    EXPECT_EQ(Count("sound", "PlayCountDown"), 5) << "the ticks of 0 to 4 s, none after continue";
    EXPECT_EQ(Count("sound", "PlayClick"), 1);
    EXPECT_EQ(Count("ad", "ShowRewardedVideo"), c.videoReady ? 1 : 0);
    EXPECT_FALSE(Shown(rig.offer));
    EXPECT_EQ(LevelGenerator::Instance->oneMoreChanceUsed, c.revived);
    EXPECT_EQ(Shown(rig.hud), c.revived);
    EXPECT_EQ(Shown(GameOver()), !c.revived);
    EXPECT_EQ(Count("sound", "PlayCrash"), 0) << "none of the refusal's sounds";
    EXPECT_EQ(Count("sound", "PlayGameOverMenu"), 0);
    EXPECT_EQ(Count("ad", "ShowInterstitial"), 0);
}

INSTANTIATE_TEST_SUITE_P(OneLastChanceGUI, ReviveOfferContinue,
                         ::testing::Values(Continue{"Watched", true, true, true},
                                           Continue{"Skipped", true, false, false},
                                           Continue{"NoVideo", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Completion {
    const char* name;
    float fraction;
    const char* line;
};

class CompletionLine : public ::testing::TestWithParam<Completion> {};

TEST_P(CompletionLine, CutsToWholePercent) {
    EXPECT_EQ(OneLastChanceGUI::CompletionLine(GetParam().fraction), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(OneLastChanceGUI, CompletionLine,
                         ::testing::Values(Completion{"TwoThirds", 2.0f / 3, "66% Completed"},
                                           Completion{"JustBelowOne", std::nextafter(1.0f, 0.0f), "99% Completed"},
                                           Completion{"NineNinePointNine", 0.999f, "99% Completed"},
                                           Completion{"OneTwoHundredth", 1.0f / 200, "0% Completed"},
                                           Completion{"Half", 0.5f, "50% Completed"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rv
