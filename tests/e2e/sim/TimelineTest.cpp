// Timelines of a run, read from the trace of the real simulator on the test levels:
//   level 1  a straight run lined with passengers, no obstacle
//   level 2  a big gate that stays shut: a held train crashes into it well past the start
//   level 3  a block that slides into the train while it still stands at the start
//   level 4  two blocks that wait out of the way until long after the train has passed
#include <gtest/gtest.h>

#include "tests/e2e/sim/SimRun.h"
#include "tests/support/Frame.h"

namespace rv::e2e {
namespace {

using test::kFrame;

// LEVEL_V2 is the stored level number, so setting it picks the level to play. The tap on frame 1
// starts the run, which is why the tests hold from frame 2 on. What a test adds in extra goes
// after these arguments, and frames caps the length of a run whose --until event does not come.
SimRun Drive(int level, const std::vector<std::string>& extra, long frames) {
    std::vector<std::string> args = {"--set",    "LEVEL_V2=" + std::to_string(level),
                                     "--frames", std::to_string(frames),
                                     "--tap",    "1:StartButtonClick"};
    args.insert(args.end(), extra.begin(), extra.end());
    return SimRun::Start(args);
}

TEST(SimTimeline, CrashPastTheStartOffersTheReviveAfterFourTenths) {
    const SimRun run = Drive(2, {"--hold", "2-2000", "--until", "screen:OneLastChanceGUI"}, 1200);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // This must be positive before the frame checks below mean anything: FrameOf gives -1 for an
    // absent event, so two events that are both missing would compare as equal.
    const double crash = run.GameTimeOf("game", "Crash");
    ASSERT_GT(crash, 0) << "the held train must reach the gate";
    EXPECT_EQ(run.FrameOf("game", "GameOver"), run.FrameOf("game", "Crash"));
    EXPECT_EQ(run.FrameOf("haptic", "ContinuousMediumImpactFast"), run.FrameOf("game", "Crash"));
    EXPECT_EQ(run.FrameOf("sound", "StopTrainEngine"), run.FrameOf("game", "Crash"));

    const nlohmann::json* offer = run.First("screen", "OneLastChanceGUI");
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->value("active", false));
    // The wait can only end on a frame, so the offer may show up to one frame away from 0.4 s. The
    // extra 1e-6 absorbs rounding in the game times.
    EXPECT_NEAR(offer->value("gt", 0.0) - crash, 0.4, kFrame + 1e-6);
    // The fallback is -2 because FrameOf answers -1 for a missing sound; with the same number on
    // both sides, two missing values would pass as a match.
    EXPECT_EQ(run.FrameOf("sound", "PauseCrash"), offer->value("f", -2L));
    // Only the last change of the time scale counts here. Its fallback of -1 makes an event
    // without a value fail instead of reading as a stopped game.
    const auto pauses = run.All("timescale");
    ASSERT_FALSE(pauses.empty());
    EXPECT_EQ(pauses.back().value("value", -1.0), 0.0) << "the offer stops game time";
    EXPECT_EQ(run.First("screen", "GameOverGUI"), nullptr);
    EXPECT_EQ(run.Summary().value("outcome", ""), "crashed");
}

TEST(SimTimeline, CrashAtTheStartGoesToGameOverAfterOneSecond) {
    // There is no --hold, so the train never leaves the start and the block of level 3 comes to
    // it. That is the difference from the crash test above, and it leads to game over instead of
    // the offer.
    const SimRun run = Drive(3, {"--until", "screen:GameOverGUI"}, 900);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const double crash = run.GameTimeOf("game", "Crash");
    ASSERT_GT(crash, 0) << "the block must reach the standing train";
    const nlohmann::json* over = run.First("screen", "GameOverGUI");
    ASSERT_NE(over, nullptr);
    EXPECT_NEAR(over->value("gt", 0.0) - crash, 1.0, kFrame + 1e-6);
    EXPECT_EQ(run.FrameOf("sound", "PlayGameOverMenu"), over->value("f", -2L));
    EXPECT_EQ(run.First("screen", "OneLastChanceGUI"), nullptr) << "no revive before the train has left the start";
    // Finding one progression event also proves that the list read below is not empty, which
    // back() needs.
    const nlohmann::json* failed = run.First("analytics", "progression");
    ASSERT_NE(failed, nullptr);
    const auto progressions = run.All("analytics", "progression");
    // The last progression event is the one that reports the result, so any earlier one of the
    // same run is passed over.
    EXPECT_EQ(progressions.back().value("status", ""), "fail");
    // The level is the text "3" in the progression path, whereas the social event below carries it
    // as the number 3. JSON equality tells the two apart.
    EXPECT_EQ(progressions.back()["p"], nlohmann::json({"game", "level", "3"}));
    EXPECT_EQ(progressions.back()["score"], 0);
    const nlohmann::json* social = run.First("social", "LogAppEvent");
    ASSERT_NE(social, nullptr);
    EXPECT_EQ((*social)["name"], "level_failed");
    EXPECT_EQ((*social)["params"]["level"], 3);
}

TEST(SimTimeline, WagonsCoupleAtTheFifthAndEleventhPickUp) {
    const SimRun run = Drive(1, {"--hold", "2-3000", "--until", "game:ReachedFinishLine"}, 3000);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const auto pickUps = run.All("game", "PassengerCollected");
    const auto couplings = run.All("game", "AddBoggie");
    ASSERT_GE(pickUps.size(), 11u);
    ASSERT_GE(couplings.size(), 2u);
    EXPECT_EQ(couplings[0]["slot"], 1);
    EXPECT_EQ(couplings[1]["slot"], 2);
    // The list counts from zero, so index 4 is the 5th pick-up and index 10 the 11th. The count
    // field cannot stand in for that, as the very first pick-up already reports 2.
    EXPECT_EQ(couplings[0]["f"], pickUps[4]["f"]) << "the 5th passenger couples the first wagon";
    EXPECT_EQ(couplings[1]["f"], pickUps[10]["f"]) << "the 11th passenger couples the second";
    EXPECT_EQ(pickUps[0]["count"], 2) << "the counter starts at 1";
    EXPECT_EQ(run.All("sound", "PlayCollectPassenger").size(), pickUps.size());
}

TEST(SimTimeline, FinishStoresTheLevelAndShowsTheRewardAfterTwoPointSix) {
    const SimRun run = Drive(1, {"--hold", "2-3000", "--until", "screen:LevelCompletedGUI"}, 3000);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const nlohmann::json* finish = run.First("game", "ReachedFinishLine");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ((*finish)["level"], 1);
    const double at = finish->value("gt", 0.0);
    const long frame = finish->value("f", -1L);

    EXPECT_EQ(run.FrameOf("game", "CompleteLevel"), frame);
    EXPECT_EQ(run.FrameOf("sound", "PlayLevelCompleteHorn"), frame);
    EXPECT_EQ(run.FrameOf("sound", "StopTrainEngine"), frame);
    EXPECT_EQ(run.FrameOf("haptic", "ContinuousLightImpact"), frame);
    const nlohmann::json* stored = nullptr;
    // The list needs a name of its own: All returns it by value, and stored points into it after
    // the loop has ended.
    const auto writes = run.All("prefs");
    // The loop does not stop at the first match, so stored ends up at the last write of level 2. A
    // repeated write on a later frame would therefore fail the frame check below.
    for (const auto& e : writes)
        if (e["key"] == "LEVEL_V2" && e["value"] == 2) stored = &e;
    ASSERT_NE(stored, nullptr) << "the next level is stored at the finish";
    EXPECT_EQ((*stored)["f"], frame);

    EXPECT_NEAR(run.GameTimeOf("sound", "PlayLevelComplete") - at, 0.1, kFrame + 1e-6);
    // The delays from here on are all counted from the finish, not from the event before: the horn
    // at 0, the jingle at 0.1 s, the ad at 1.0 s, the drops at 1.5 s and the reward at 2.6 s.
    EXPECT_NEAR(run.GameTimeOf("ad", "ShowInterstitial") - at, 1.0, kFrame + 1e-6);
    const auto drops = run.All("game", "SpawnFromPool");
    ASSERT_EQ(drops.size(), 5u);
    for (const auto& d : drops) {
        EXPECT_EQ(d["tag"], "droppingps");
        EXPECT_NEAR(d.value("gt", 0.0) - at, 1.5, kFrame + 1e-6);
    }
    const nlohmann::json* shown = run.First("screen", "LevelCompletedGUI");
    ASSERT_NE(shown, nullptr);
    // The reward gets two frames of tolerance, where the earlier delays get one.
    EXPECT_NEAR(shown->value("gt", 0.0) - at, 2.6, 2 * kFrame + 1e-6);
    EXPECT_EQ(run.Summary().value("outcome", ""), "finished");
    // The summary names the level stored for the next run, so it says 2 after level 1 was played.
    EXPECT_EQ(run.Summary().value("level", 0), 2);
}

TEST(SimTimeline, WithoutAnInterstitialTheRewardStillComesAtTwoPointSix) {
    const SimRun run =
        Drive(1, {"--hold", "2-3000", "--interstitial", "unavailable", "--until", "screen:LevelCompletedGUI"}, 3000);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.First("ad", "ShowInterstitial"), nullptr);
    const double at = run.GameTimeOf("game", "ReachedFinishLine");
    // This is the same 2.6 s and the same tolerance as in the test with an ad, so a missing ad may
    // neither shorten nor stretch the wait.
    EXPECT_NEAR(run.GameTimeOf("screen", "LevelCompletedGUI") - at, 2.6, 2 * kFrame + 1e-6);
}

// The state event of a frame, which --state-every 1 writes after everything else of that frame.
const nlohmann::json* StateAt(const SimRun& run, long frame) {
    // The scan starts from the front of the trace on each call. The result points into run.events,
    // so it is good only as long as the run lives, and it is nullptr when that frame has no state
    // event.
    for (const auto& e : run.events)
        if (e.value("ev", "") == "state" && e.value("f", -1L) == frame) return &e;
    return nullptr;
}

TEST(SimTimeline, TheCameraZoomsAndRollsIntoTheCrashWithinThreeQuartersOfASecond) {
    // Level 3 suits this test because its crash is followed by a full second of game time, about
    // 60 frames, before --until ends the run. The last frame read below is 48 after the crash.
    const SimRun run = Drive(3, {"--state-every", "1", "--until", "screen:GameOverGUI"}, 900);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const long crash = run.FrameOf("game", "Crash");
    ASSERT_GT(crash, 0);
    const nlohmann::json* before = StateAt(run, crash - 1);
    ASSERT_NE(before, nullptr);
    EXPECT_FLOAT_EQ((*before)["camera"]["fov"].get<float>(), 74.0f);
    float previous = 74.0f;
    // Equal neighbours are allowed, so the field of view may rest but must not widen again. The
    // check after the loop makes sure that it did move, by more than one degree.
    for (long f = crash + 1; f <= crash + 30; ++f) {
        const float fov = (*StateAt(run, f))["camera"]["fov"].get<float>();
        EXPECT_LE(fov, previous) << "frame " << f;
        previous = fov;
    }
    EXPECT_LT(previous, 74.0f - 1.0f) << "the zoom is under way half a second in";
    // 48 frames are 0.8 s at 60 frames a second, just past the three quarters of a second, or 45
    // frames, that the move may take.
    const nlohmann::json& settled = (*StateAt(run, crash + 48))["camera"];
    EXPECT_NEAR(settled["fov"].get<float>(), 40.0f, 0.5f);
    EXPECT_NEAR(settled["euler"][0].get<float>(), 55.0f, 0.5f);
    EXPECT_NEAR(settled["euler"][2].get<float>(), 15.0f, 0.5f) << "the camera rolls about its view";
}

TEST(SimTimeline, StopTriggersFreezeEachObstacleAsTheLocomotiveReachesThem) {
    const SimRun run = Drive(4, {"--hold", "2-3000", "--state-every", "1", "--until", "game:ReachedFinishLine"}, 3000);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const auto stops = run.All("game", "StopObstacle");
    ASSERT_EQ(stops.size(), 2u) << "each stop trigger fires once";
    // The stops come in trace order, so the first one belongs to the nearer trigger. The expected
    // distances are 33 and 75, each with one unit of room.
    const float expected[] = {30 + 3, 70 + 5};
    for (size_t i = 0; i < stops.size(); ++i) {
        EXPECT_FALSE(stops[i]["rotating"].get<bool>());
        // The state is written last in its frame, so this distance already includes the movement
        // of the frame in which the trigger fired.
        const nlohmann::json* state = StateAt(run, stops[i]["f"].get<long>());
        ASSERT_NE(state, nullptr);
        // The trigger sits at its distance and the locomotive's volume reaches ahead of its centre.
        EXPECT_NEAR((*state)["distance"].get<float>(), expected[i], 1.0f);
    }
    EXPECT_EQ(run.First("game", "Crash"), nullptr);
}

}  // namespace
}  // namespace rv::e2e
