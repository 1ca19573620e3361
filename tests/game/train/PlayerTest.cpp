/*
 * Drives a miniature train through simulated frames and checks how speed, distance and run state
 * react to holding, releasing, crashing, reviving and finishing. The base fixture supplies the
 * scene, and in PlayerTest the train is built and bound to the level by one frame before a test
 * body starts. Tests then set state directly, feed a held finger, step frames and read back either
 * the objects or the trace events gathered by the fixture. Speed changes by a fixed step per
 * frame, so the frame counts in the loops follow from the step constants.
 */
#include <gtest/gtest.h>

#include "game/feedback/SoundManager.h"
#include "game/progress/StorageManager.h"
#include "tests/game/train/TrainFixture.h"

namespace rv::test {
namespace {

// With a maximum of 6.5 the steps are 0.26 up, 0.325 down and 0.065 outside a run. Before
// rounding, a full climb takes 25 frames, a full braking 20 and a full run-down 100.
constexpr float kMax = 6.5f;
constexpr float kUpStep = kMax / 25;
constexpr float kDownStep = kMax / 20;
constexpr float kFinishStep = kMax / 100;

class PlayerTest : public TrainFixture {
protected:
    // Member initialisers run before this body, so the sound manager declared below already exists
    // when the train is built and steps its first frame.
    PlayerTest() {
        BuildTrain();
        Frames(1);  // the first frame binds the train to the run
    }
    // The engine pitch last asked of the sound manager.
    float LastEnginePitch() const {
        // Searching from the newest event back makes the first match the latest pitch. The empty
        // default passes over events that have no op.
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->value("op", "") == "ChangeTrainEnginePitch") return (*e)["pitch"].get<float>();
        // With no pitch event the result is -1, which no check for a pitch from 0 to 1 can accept.
        return -1;
    }
    SoundManager* sound = SceneObject::Create("Sound")->AddComponent<SoundManager>();
    // The locomotive comes first, then the wagons in order. The wagons are read through the level,
    // so the first frame must have bound them.
    std::vector<float> Distances() const {
        std::vector<float> d{locomotive->distanceTravelled};
        for (const auto& wagon : level->boggies) d.push_back(wagon->distanceTravelled);
        return d;
    }
};

TEST_F(PlayerTest, FirstFrameBindsTheTrainToTheRun) {
    EXPECT_EQ(Player::Instance.Get(), player);
    EXPECT_EQ(level->engine.Get(), locomotive);
    ASSERT_EQ(level->boggies.size(), 16u);
    for (int i = 0; i < kWagons; ++i) {
        EXPECT_EQ(level->boggies[i].Get(), player->boggies[i].Get());
        EXPECT_EQ(level->trainBoggies[i].Get(), player->trainBoggies[i].Get());
        EXPECT_EQ(level->boggies[i]->pathComponent.Get(), track);
    }
    EXPECT_EQ(locomotive->pathComponent.Get(), track);
    ASSERT_EQ(level->engineCrashObj.size(), 2u);
    EXPECT_EQ(camera->target.Get(), &locomotive->Object());
}

// Starts from the plain fixture because the shop flag must be set before the first frame;
// PlayerTest would have bound the train by then.
class PlayerInShopTest : public TrainFixture {};

TEST_F(PlayerInShopTest, AnOpenTrainShopLeavesTheRunAlone) {
    level->isTrainShopOpened = true;
    BuildTrain();
    Frames(1);
    EXPECT_FALSE(level->engine);
    EXPECT_FALSE(level->boggies[0]);
    EXPECT_FALSE(camera->target);
}

TEST_F(PlayerTest, HoldingClimbsOneStepAFrameToTheMaximumAndStaysThere) {
    level->isGameOn = true;
    Hold(true);
    for (int frame = 1; frame <= 25; ++frame) {
        Frames(1);
        // At frame 10, for example, the speed is 2.6 and the pitch 2.6 / 6.5 = 0.4.
        ASSERT_NEAR(player->speed, frame * kUpStep, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(LastEnginePitch(), player->speed / kMax, 1e-5f);
    }
    // Without a ceiling these 30 frames would add another 7.8.
    Frames(30);
    EXPECT_NEAR(player->speed, kMax, 1e-4f);
}

struct ReleaseCase {
    float speed;
    int framesBeforeHalt;  // released frames that leave the train still moving
    bool halts;
};

class PlayerReleaseTest : public PlayerTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PlayerReleaseTest, BrakingToAHaltShowsAPendingNearMiss) {
    const ReleaseCase c = GetParam();
    level->isGameOn = true;
    level->isNearMiss = true;
    player->speed = c.speed;
    Hold(false);
    for (int frame = 1; frame <= c.framesBeforeHalt; ++frame) {
        Frames(1);
        ASSERT_NEAR(player->speed, c.speed - frame * kDownStep, 1e-4f);
        ASSERT_GT(player->speed, 0.0f);
        ASSERT_TRUE(level->isNearMiss) << "still rolling at frame " << frame;
    }
    // The next step has to land on exactly 0, even when less than a full step of speed is left.
    Frames(1);
    EXPECT_EQ(player->speed, 0.0f);
    EXPECT_EQ(level->isNearMiss, !c.halts) << "the near miss shows only when the train comes to a halt";
    if (c.halts) {
        EXPECT_EQ(LastEnginePitch(), 0.0f);
    }
}

// From 0.2 a single step of 0.325 is enough to halt. From 6.5, twenty steps add up to the whole
// speed, but rounding leaves a sliver above zero, so the halt falls on frame 21. A train already
// at rest does not come to a halt, so its near miss stays pending.
INSTANTIATE_TEST_SUITE_P(Speeds, PlayerReleaseTest,
                         ::testing::Values(ReleaseCase{0.2f, 0, true}, ReleaseCase{kMax, 20, true},
                                           ReleaseCase{kDownStep, 0, true}, ReleaseCase{0.0f, 0, false}));

TEST_F(PlayerTest, OutsideARunTheSpeedFallsByOnePercentOfTheMaximumAFrame) {
    level->isGameOn = false;
    level->isNearMiss = true;
    player->speed = kMax;
    Hold(true);  // the finger no longer counts
    for (int frame = 1; frame <= 99; ++frame) {
        Frames(1);
        ASSERT_NEAR(player->speed, kMax - frame * kFinishStep, 1e-4f) << "frame " << frame;
    }
    // About one step, 0.065, is left after 99 frames; the second frame absorbs any rounding
    // remainder.
    Frames(2);
    EXPECT_EQ(player->speed, 0.0f);
    EXPECT_TRUE(level->isNearMiss) << "slowing down for the finish shows no near miss";
}

TEST_F(PlayerTest, CrashStopsTheTrainWhereItIsWhileTheSpeedDecays) {
    level->isGameOn = true;
    player->speed = kMax;
    Hold(true);
    Frames(30);
    level->isGameOn = false;  // as the game over does just before the crash
    player->Crash();
    const std::vector<float> atCrash = Distances();
    const glm::vec3 where = locomotive->GetTransform().Position();
    Frames(1);
    EXPECT_NEAR(player->speed, kMax - kFinishStep, 1e-4f);
    // After 61 frames of decay the speed is still about 2.5, so it is the crash that holds the
    // train, not a lack of speed. Distances and position are compared exactly, so the slightest
    // creep fails.
    Frames(60);
    EXPECT_FALSE(player->accelerate);
    EXPECT_EQ(Distances(), atCrash);
    EXPECT_EQ(locomotive->GetTransform().Position(), where);
    EXPECT_EQ(GameEvents("Crash").size(), 1u);
}

TEST_F(PlayerTest, ReviveSetsTheWholeTrainBackThreeUnitsAndResumes) {
    level->isGameOn = true;
    player->speed = kMax;
    Hold(true);
    Frames(20);
    level->isGameOn = false;
    player->Crash();
    // The wreck is staged by hand: engine model hidden, crash model shown, first wagon tilted by
    // 30 degrees. Revive has to undo all three.
    SceneObject* engineModel = locomotive->Object().GetChild(0);
    engineModel->SetActive(false);
    level->engineCrashObj[0]->SetActive(true);
    SceneObject* firstWagonModel = player->trainBoggies[0]->GetChild(0);
    firstWagonModel->GetTransform().SetLocalEulerAngles({0, 0, 30});
    const std::vector<float> atCrash = Distances();
    Frames(200);  // the offer: the speed runs down to 0

    player->Revive();
    const std::vector<float> revived = Distances();
    // Every follower goes back by the same amount, which is what keeps the gaps between them
    // intact.
    for (size_t i = 0; i < revived.size(); ++i) EXPECT_EQ(revived[i], atCrash[i] - 3.0f) << "follower " << i;
    EXPECT_TRUE(engineModel->ActiveSelf());
    EXPECT_FALSE(level->engineCrashObj[0]->ActiveSelf());
    EXPECT_LT(glm::length(firstWagonModel->GetTransform().LocalRotation() - player->initialBoggieRotation), 1e-6f);
    EXPECT_TRUE(player->accelerate);
    EXPECT_TRUE(level->isGameOn);
    EXPECT_EQ(GameEvents("Revive").size(), 1u);

    Frames(60);  // driving again from a standstill keeps the gaps of the template
    for (size_t i = 1; i < revived.size(); ++i)
        EXPECT_NEAR(Distances()[i - 1] - Distances()[i], kWagonGap, 1e-4f) << "gap " << i;
    EXPECT_GT(locomotive->distanceTravelled, revived[0]);
}

TEST_F(PlayerTest, TheFinishAdvancesTheLevelOnceAndStopsTheTrainThreeSecondsLater) {
    auto* storage = SceneObject::Create("Storage")->AddComponent<StorageManager>();
    storage->level(7);
    level->isGameOn = true;
    player->speed = kMax;
    Hold(true);
    player->ReachedFinishLine();
    player->ReachedFinishLine();  // a second pick-up volume entering the finish
    // One advance, from 7 to 8, proves that the second call was ignored. The event still names 7,
    // the level just finished.
    EXPECT_EQ(storage->level(), 8);
    EXPECT_FALSE(level->isGameOn);
    ASSERT_EQ(GameEvents("ReachedFinishLine").size(), 1u);
    EXPECT_EQ(GameEvents("ReachedFinishLine")[0]["level"], 7);

    const float atFinish = locomotive->distanceTravelled;
    Frames(60);
    EXPECT_TRUE(player->accelerate);
    EXPECT_GT(locomotive->distanceTravelled, atFinish) << "the train rolls on while it slows";
    Frames(119);  // 179 frames: just short of 3 s of game time after the finish
    EXPECT_TRUE(player->accelerate);
    // These make 181 frames since the finish, just past the three seconds.
    Frames(2);
    EXPECT_FALSE(player->accelerate);

    bool socialSent = false;
    for (const auto& e : events)
        if (e.value("ev", "") == "social" && e.value("name", "") == "fb_mobile_level_achieved")
            socialSent = e["params"]["fb_level"] == 7;
    EXPECT_TRUE(socialSent);
}

}  // namespace
}  // namespace rv::test
