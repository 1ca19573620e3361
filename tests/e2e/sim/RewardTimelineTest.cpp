// Timelines of the level reward and the revive offer, read from the trace of the real simulator
// on the test levels (see TimelineTest.cpp): level 1 runs straight to its finish, level 2 ends on
// a shut gate well past the start. Stored levels past 3 have no template of their own here and
// play level 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/sim/RunScripts.h"
#include "tests/e2e/sim/SimRun.h"
#include "tests/support/Frame.h"

namespace rv::e2e {
namespace {

using test::kFrame;

// Filters by key because "prefs" events cover other stored values too; callers count the writes as
// well as reading their amounts.
std::vector<nlohmann::json> CoinWrites(const SimRun& run) {
    std::vector<nlohmann::json> writes;
    for (const auto& e : run.All("prefs"))
        if (e.value("key", "") == "COINS_V2") writes.push_back(e);
    return writes;
}

// Gives the first tap on the handler only, so tests that tap one button several times go through
// run.All instead. It is null when no such tap was traced.
const nlohmann::json* TapOf(const SimRun& run, const std::string& handler) { return run.First("tap", handler); }

// A run of level 1 driven to its finish, the reward screen shown at frame `shown`; the finger is
// lifted the frame before, so the reward can be tapped from then on.
struct FinishedLevel {
    // Carries no --frames: each caller appends its own taps and its own end. It stays empty when
    // the reward screen never came.
    std::vector<std::string> args;
    long shown = -1;
};

// Works in two passes: a probe run holds the finger for up to 3000 frames to learn when the screen
// appears, then the arguments are rebuilt with the hold ending one frame earlier. This relies on
// equal arguments giving equal runs. The services go into the probe as well, so both passes play
// under the same conditions. The hold starts at frame 2 because a tap inside a hold is refused,
// and the start tap is at frame 1.
FinishedLevel FinishLevelOne(const std::vector<std::string>& services = {}) {
    FinishedLevel finished;
    const std::vector<std::string> start = Joined({"--set", "LEVEL_V2=1", "--tap", "1:StartButtonClick"}, services);
    finished.shown = FirstShownWhileHeld(start, 3000, "LevelCompletedGUI");
    if (finished.shown >= 0) finished.args = Joined(start, {"--hold", Span(2, finished.shown - 1)});
    return finished;
}

struct Claim {
    const char* name;
    const char* button;
    std::vector<std::string> services;
    int gained;
    // Whether coins fly before the reload; without them the next level follows almost at once.
    bool shower;
};

class SimReward : public ::testing::TestWithParam<Claim> {};

TEST_P(SimReward, StoresTheRewardOnceAndReloadsOnItsTimeline) {
    const Claim& c = GetParam();
    const FinishedLevel finished = FinishLevelOne(c.services);
    ASSERT_GT(finished.shown, 0) << "level 1 must reach its reward screen";
    // 80 frames are 1.33 s at 60 frames a second, past the one second for which the plain collect
    // is held back.
    const long tap = finished.shown + 80;  // the plain collect has popped in by then
    // The 240 frames after the tap are 4 s, which leaves ample room for the reload expected 1.5 s
    // after the coins are stored.
    const SimRun run =
        SimRun::Start(Joined(finished.args, {"--tap", TapAt(tap, c.button), "--frames", std::to_string(tap + 240)}));
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    ASSERT_NE(TapOf(run, c.button), nullptr);
    EXPECT_TRUE(TapOf(run, c.button)->value("hit", false));

    const auto writes = CoinWrites(run);
    ASSERT_EQ(writes.size(), 1u) << "the whole reward in one write";
    EXPECT_EQ(writes[0]["value"], c.gained);
    EXPECT_EQ(run.Summary()["coins"], c.gained);
    const auto loads = run.All("scene", "loaded");
    ASSERT_EQ(loads.size(), 2u) << "the game scene, then its reload for the next level";
    // Times are measured from the coin write rather than from the tap, since a watched video lies
    // between the two for the double.
    const double storedAt = writes[0].value("gt", 0.0);
    const double reloadedAt = loads[1].value("gt", 0.0);
    const auto coins = run.All("game", "ShootCoin");
    if (c.shower) {
        ASSERT_EQ(coins.size(), 10u);
        EXPECT_EQ(coins[0].value("f", 0L), writes[0].value("f", -1L)) << "the first coin at once";
        // At 60 frames a second 0.08 s is 4.8 frames, so a wait ends on the fifth frame, at 0.0833
        // s, inside the window of 0.08 to 0.0967 s.
        for (size_t i = 1; i < coins.size(); ++i) {
            // 0.08 s apart, each wait ending at the first frame past it.
            const double spacing = coins[i].value("gt", 0.0) - coins[i - 1].value("gt", 0.0);
            EXPECT_GE(spacing, 0.08 - 1e-6);
            EXPECT_LT(spacing, 0.08 + kFrame);
        }
        const auto interstitials = run.All("ad", "ShowInterstitial");
        ASSERT_FALSE(interstitials.empty());
        // The last interstitial is the one measured, so an earlier one in the run would not
        // disturb the check. It comes 0.1 s before the reload.
        EXPECT_NEAR(interstitials.back().value("gt", 0.0) - storedAt, 1.4, 1.5 * kFrame);
        EXPECT_NEAR(reloadedAt - storedAt, 1.5, 2.5 * kFrame);
    } else {
        EXPECT_TRUE(coins.empty());
        EXPECT_LE(reloadedAt - storedAt, kFrame + 1e-6) << "straight on to the next level";
    }
    EXPECT_EQ(run.Summary()["level"], 2);
}

// The plain reward is 75 and the watched double 150. A skipped video still pays the plain 75, but
// without the coin shower.
INSTANTIATE_TEST_SUITE_P(
    SimTimeline, SimReward,
    ::testing::Values(Claim{"PlainCollect", "CollectButton", {}, 75, true},
                      Claim{"DoubleWatched", "CollectX2Button", {}, 150, true},
                      Claim{"DoubleSkipped", "CollectX2Button", {"--rewarded-result", "skipped"}, 75, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Held back for a second of real time, then popped in; the double offer without a video stays
// untappable, and a second tap on the collect after the claim does nothing.
TEST(SimTimeline, TheCollectComesAfterOneSecondAndTheDoubleWaitsForAVideo) {
    const FinishedLevel finished = FinishLevelOne({"--rewarded", "unavailable"});
    ASSERT_GT(finished.shown, 0);
    // The two frames bracket the one-second wait: 55 frames are 0.92 s and 65 are 1.08 s.
    const long early = finished.shown + 55;
    const long onTime = finished.shown + 65;
    const SimRun run = SimRun::Start(
        Joined(finished.args, {"--tap", TapAt(finished.shown + 20, "CollectX2Button"), "--tap",
                               TapAt(early, "CollectButton"), "--tap", TapAt(onTime, "CollectButton"), "--tap",
                               TapAt(onTime + 2, "CollectButton"), "--frames", std::to_string(onTime + 200)}));
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const auto collects = run.All("tap", "CollectButton");
    ASSERT_EQ(collects.size(), 3u);
    EXPECT_FALSE(collects[0].value("hit", true)) << "still invisible 0.92 s after the screen came";
    EXPECT_TRUE(collects[1].value("hit", false)) << "there 1.08 s after";
    // The repeated tap does land on the button, so the single coin write and single claim
    // animation checked below show that the claim itself happens once, not that the button went
    // away.
    EXPECT_TRUE(collects[2].value("hit", false));
    EXPECT_FALSE(TapOf(run, "CollectX2Button")->value("hit", true)) << "no video, no double";
    EXPECT_EQ(run.First("ad", "ShowRewardedVideo"), nullptr);
    EXPECT_EQ(CoinWrites(run).size(), 1u);
    EXPECT_EQ(run.Summary()["coins"], 75);
    EXPECT_EQ(run.All("game", "ShowCoinsClaimAnimation").size(), 1u);
}

// Three runs from launch, each on a straight level, each taking the plain collect: the third
// offers the triple, and a watched video pays 225.
TEST(SimTimeline, TheThirdRunAfterLaunchOffersTheTriple) {
    // The arguments grow with each round, and each simulator start plays the whole history again
    // from launch, because the count of runs since launch is what brings the triple. Starting at
    // stored level 4 keeps all three rounds on the straight level, as stored levels past 3 play
    // level 1.
    std::vector<std::string> args = {"--set", "LEVEL_V2=4", "--tap", "1:StartButtonClick"};
    // The frame of the current round's start tap; its hold begins one frame later so that the two
    // do not overlap.
    long runStart = 1;
    int coins = 0;
    for (int runNumber = 1; runNumber <= 3; ++runNumber) {
        SCOPED_TRACE("run " + std::to_string(runNumber));
        const SimRun probe = SimRun::Start(
            Joined(args, {"--hold", Span(runStart + 1, runStart + 3000), "--frames", std::to_string(runStart + 3000)}));
        const std::vector<long> shown = ShownAt(probe, "LevelCompletedGUI");
        // The probe replays the earlier rounds too, so round 2 shows the screen twice and the last
        // showing is this round's.
        ASSERT_EQ(shown.size(), size_t(runNumber));
        const long reward = shown.back();
        // Replaces the probe's long hold with one that ends just before the screen, leaving the
        // finger up for the taps that follow.
        args = Joined(args, {"--hold", Span(runStart + 1, reward - 1)});
        if (runNumber == 3) {
            // The double is tapped first: had it still been on offer, that tap would have hit. The
            // triple is tapped only 21 frames after the screen came, so it is expected without the
            // plain collect's one-second wait.
            const SimRun run = SimRun::Start(
                Joined(args, {"--tap", TapAt(reward + 20, "CollectX2Button"), "--tap",
                              TapAt(reward + 21, "CollectX3Button"), "--frames", std::to_string(reward + 200)}));
            ASSERT_EQ(run.exitCode, 0) << run.standardError;
            EXPECT_FALSE(TapOf(run, "CollectX2Button")->value("hit", true)) << "the double is gone";
            EXPECT_TRUE(TapOf(run, "CollectX3Button")->value("hit", false));
            // Two plain collects have paid 150 by now, so the total expected is 375.
            EXPECT_EQ(run.Summary()["coins"], coins + 225);
            return;
        }
        const long collect = reward + 80;
        args = Joined(args, {"--tap", TapAt(collect, "CollectButton")});
        const SimRun claimed = SimRun::Start(Joined(args, {"--frames", std::to_string(collect + 240)}));
        const auto loads = claimed.All("scene", "loaded");
        // One load at launch and one after each claimed reward, so round 2 expects three.
        ASSERT_EQ(loads.size(), size_t(runNumber + 1));
        coins += 75;
        EXPECT_EQ(claimed.Summary()["coins"], coins);
        // The first frame after the reload, matching round 1, where the scene loads at frame 0 and
        // the start tap is at frame 1.
        runStart = loads.back().value("f", 0L) + 1;
        args = Joined(args, {"--tap", TapAt(runStart, "StartButtonClick")});
    }
}

// Takes real time relative to `from`, because game time stands still during the revive offer and
// could not measure it.
std::vector<double> RealTimesOf(const SimRun& run, const std::string& ev, const std::string& what, double from) {
    std::vector<double> times;
    for (const auto& e : run.All(ev, what)) times.push_back(e.value("rt", 0.0) - from);
    return times;
}

TEST(SimTimeline, TheReviveCountdownTicksNineTimesOverEightSecondsOfRealTime) {
    const Offered offered = CrashOnTheGate();
    ASSERT_GT(offered.shown, 0);
    // 600 frames are 10 s, enough to see the countdown run out at 8 s and the interstitial at 8.3
    // s.
    const SimRun run = SimRun::Start(Joined(offered.args, {"--frames", std::to_string(offered.shown + 600)}));
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const nlohmann::json* offer = run.First("screen", "OneLastChanceGUI");
    const double openedRt = offer->value("rt", 0.0);
    const double openedGt = offer->value("gt", 0.0);

    const auto ticks = run.All("sound", "PlayCountDown");
    // Ticks fall at 0, 1 and so on up to 8 s, so eight seconds hold nine of them.
    ASSERT_EQ(ticks.size(), 9u);
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(ticks[i].value("rt", 0.0) - openedRt, double(i), kFrame + 1e-6) << "tick " << i;
        // Compared exactly, without a tolerance: a single step of game time during the offer would
        // fail it.
        EXPECT_EQ(ticks[i].value("gt", -1.0), openedGt) << "game time stands still";
    }
    const std::vector<double> over = RealTimesOf(run, "screen", "GameOverGUI", openedRt);
    ASSERT_FALSE(over.empty());
    EXPECT_NEAR(over[0], 8.0, kFrame + 1e-6);
    EXPECT_EQ(run.First("sound", "PlayGameOverMenu"), nullptr) << "a timeout is silent";
    const auto interstitials = RealTimesOf(run, "ad", "ShowInterstitial", openedRt);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_NEAR(interstitials[0], 8.3, 1.5 * kFrame);
    const auto closes = run.All("screen", "OneLastChanceGUI");
    // One event opens the offer and the other closes it.
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_FALSE(closes[1].value("active", true));
}

TEST(SimTimeline, NoThanksPopsInAfterThreeSecondsAndEndsTheRunWithItsSound) {
    const Offered offered = CrashOnTheGate();
    ASSERT_GT(offered.shown, 0);
    // The early tap must miss and the later one, 3.3 s in, must hit; together they bracket the
    // three-second wait.
    const long early = offered.shown + 170;  // 2.8 s
    const long onTime = offered.shown + 200;
    const SimRun run = SimRun::Start(
        Joined(offered.args, {"--tap", TapAt(early, "OnNoThanksButtonClick"), "--tap",
                              TapAt(onTime, "OnNoThanksButtonClick"), "--frames", std::to_string(onTime + 60)}));
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const auto taps = run.All("tap", "OnNoThanksButtonClick");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_FALSE(taps[0].value("hit", true));
    EXPECT_TRUE(taps[1].value("hit", false));
    // Using at(0) makes a missing game-over screen throw and fail the test instead of reading past
    // an empty vector.
    const long over = ShownAt(run, "GameOverGUI").at(0);
    EXPECT_EQ(over, onTime);
    const auto crashes = run.All("sound", "PlayCrash");
    ASSERT_EQ(crashes.size(), 2u) << "the crash, and again at the refusal";
    EXPECT_EQ(crashes[1].value("f", 0L), onTime);
    // From the refusal on, game time is the measure again, unlike in the countdown above: the
    // sound and the interstitial are both due 0.3 s, or 18 frames, after the tap.
    const double refusedAt = taps[1].value("gt", 0.0);
    EXPECT_NEAR(run.GameTimeOf("sound", "PlayGameOverMenu") - refusedAt, 0.3, 1.5 * kFrame);
    const auto interstitials = run.All("ad", "ShowInterstitial");
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_NEAR(interstitials[0].value("gt", 0.0) - refusedAt, 0.3, 1.5 * kFrame);
}

// Revived, the train is set back and runs on; held into the same gate it crashes again, and a
// second crash in the same level goes to the game-over screen after a second, with no offer.
TEST(SimTimeline, AWatchedVideoRevivesAndASecondCrashNeverOffers) {
    const Offered offered = CrashOnTheGate();
    ASSERT_GT(offered.shown, 0);
    // 70 frames are 1.17 s, between the second tick and the third, which is why exactly two ticks
    // are expected below.
    const long tap = offered.shown + 70;
    const SimRun run =
        SimRun::Start(Joined(offered.args, {"--tap", TapAt(tap, "OnContinueButtonClick"), "--hold",
                                            Span(tap + 1, tap + 1200), "--frames", std::to_string(tap + 1200)}));
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_TRUE(TapOf(run, "OnContinueButtonClick")->value("hit", false));
    const nlohmann::json* closed = run.First("ad", "RewardedVideoClosed");
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->value("completed", false));
    // The revive must come in the very frame the video closes, with no frame of waiting between.
    EXPECT_EQ(run.FrameOf("game", "Revive"), closed->value("f", -1L));
    EXPECT_EQ(run.All("sound", "PlayCountDown").size(), 2u) << "ticks at 0 and 1 s, none after continue";

    const auto crashes = run.All("game", "Crash");
    ASSERT_EQ(crashes.size(), 2u);
    EXPECT_EQ(ShownAt(run, "OneLastChanceGUI").size(), 1u) << "one offer per level attempt";
    const std::vector<long> over = ShownAt(run, "GameOverGUI");
    ASSERT_EQ(over.size(), 1u);
    // Measured from the second crash in game time, which keeps running here since no offer stops
    // it.
    EXPECT_NEAR(run.All("screen", "GameOverGUI")[0].value("gt", 0.0) - crashes[1].value("gt", 0.0), 1.0, kFrame + 1e-6);
    EXPECT_EQ(run.All("sound", "PlayGameOverMenu").size(), 1u);
}

struct Failed {
    const char* name;
    std::vector<std::string> services;
    // Decides which frame the game-over screen is measured against: the video's closing, or the
    // tap itself when no video can be shown.
    bool videoShown;
};

class SimReviveFails : public ::testing::TestWithParam<Failed> {};

TEST_P(SimReviveFails, EndsOnTheGameOverScreenWithoutTheRefusalsSounds) {
    const Offered offered = CrashOnTheGate(GetParam().services);
    ASSERT_GT(offered.shown, 0);
    const long tap = offered.shown + 60;
    // The 120 frames after the tap are 2 s, well past the 0.3 s at which a refusal plays its sound
    // and shows its ad, so their absence below is not just a run that ended too soon.
    const SimRun run = SimRun::Start(
        Joined(offered.args, {"--tap", TapAt(tap, "OnContinueButtonClick"), "--frames", std::to_string(tap + 120)}));
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_TRUE(TapOf(run, "OnContinueButtonClick")->value("hit", false)) << "continue needs no video to be tapped";
    const long over = ShownAt(run, "GameOverGUI").at(0);
    if (GetParam().videoShown)
        EXPECT_EQ(over, run.FrameOf("ad", "RewardedVideoClosed"));
    else
        EXPECT_EQ(over, tap) << "at once";
    EXPECT_EQ(run.First("game", "Revive"), nullptr);
    EXPECT_EQ(run.All("sound", "PlayCrash").size(), 1u) << "only the crash itself";
    EXPECT_EQ(run.First("sound", "PlayGameOverMenu"), nullptr);
    EXPECT_EQ(run.FrameOf("ad", "ShowInterstitial"), -1L);
    // The offer's last event must be its closing, so it does not stay open under the game-over
    // screen.
    EXPECT_EQ(run.All("screen", "OneLastChanceGUI").back().value("active", true), false);
}

// Both ways a video can fail to earn the revive: it is shown but skipped, or there is none to
// show.
INSTANTIATE_TEST_SUITE_P(SimTimeline, SimReviveFails,
                         ::testing::Values(Failed{"Skipped", {"--rewarded-result", "skipped"}, true},
                                           Failed{"NoVideo", {"--rewarded", "unavailable"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rv::e2e
