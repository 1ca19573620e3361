/*
 * Flies one coin to the counter of the level-completed screen and checks its pose, its pace and
 * how long it lives. The fixture shows the screen first, Spawn puts a coin at the payout point,
 * and the tests step the runtime until the coin's reference turns empty or a time is up. Lengths
 * are taken in game time or unscaled time, depending on which clock the test slows.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Time.h"
#include "tests/game/screens/ScreenRig.h"

namespace rv {
namespace {

using test::kFrame;

// One coin spawned where the level-completed screen pays out, flying to its counter.
struct CoinFlightTest : ::testing::Test {
    Runtime rt;
    test::ScreenRig rig{rt};
    Ref<SceneObject> coin;

    CoinFlightTest() {
        rt.Step(kFrame);
        GUIManager::Instance->ShowLevelCompletedGUI();
        rt.Step(kFrame);
    }
    void Spawn() {
        coin = rt.Instantiate(rig.coin, rig.completed->coinsForCollecting->GetTransform().Position(),
                              EulerToQuat({0, 0, 30}));
        // The tilt and the triple size differ from the pose expected after the first step, so the
        // reset to scale 1 and no rotation can be seen.
        coin->GetTransform().SetLocalScale(glm::vec3(3.0f));
    }
    glm::vec3 Target() const { return rig.completed->destinationCoinPos->GetTransform().LocalPosition(); }
    // Game seconds from now until the coin is gone, at most `limit`.
    double SecondsOfFlight(double limit) {
        // The result is in game time, but the loop is bounded by the unscaled clock, so slowed
        // game time cannot stretch the wait.
        const double begin = rt.Time().time;
        while (coin && rt.Time().unscaledTime < limit + begin) rt.Step(kFrame);
        return rt.Time().time - begin;
    }
};

TEST_F(CoinFlightTest, HangsUnderTheCounterWhereItWasAndHomesInOnTheTarget) {
    Spawn();
    const glm::vec3 spawnedAt = coin->GetTransform().Position();
    rt.Step(kFrame);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->Parent(), rig.completed->destinationCoinParent.Get());
    EXPECT_EQ(coin->GetTransform().Position(), spawnedAt) << "the first step does not move it";
    EXPECT_EQ(coin->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(coin->GetTransform().LocalRotation(), glm::identity<glm::quat>());

    const float start = glm::length(coin->GetTransform().LocalPosition() - Target());
    test::StepSeconds(rt, 0.1);
    const float early = glm::length(coin->GetTransform().LocalPosition() - Target());
    EXPECT_LT(early, start);
    EXPECT_GT(early, start * 0.5f) << "it sets off slowly";
    // With the 0.1 s above this makes 0.75 s after the first step, just short of the 0.8 s flight,
    // so the coin still exists but has all but arrived.
    test::StepSeconds(rt, 0.65);
    ASSERT_TRUE(coin);
    EXPECT_LT(glm::length(coin->GetTransform().LocalPosition() - Target()), start * 1e-3f);
}

TEST_F(CoinFlightTest, GoesAtTheFirstStepPastEightTenthsOfGameTime) {
    Spawn();
    const double flight = SecondsOfFlight(3);
    EXPECT_GT(flight, 0.8);
    EXPECT_LE(flight, 0.8 + 3 * kFrame);
}

TEST_F(CoinFlightTest, SlowedGameTimeStretchesTheFlightAndAStoppedOneHoldsIt) {
    Spawn();
    Time::SetTimeScale(0.5f);
    const double begin = rt.Time().unscaledTime;
    SecondsOfFlight(5);
    // 0.8 game seconds at half speed take 0.8 / 0.5 = 1.6 unscaled seconds.
    EXPECT_NEAR(rt.Time().unscaledTime - begin, 1.6, 4 * kFrame);

    Spawn();
    Time::SetTimeScale(0);
    test::StepSeconds(rt, 3);
    ASSERT_TRUE(coin) << "a coin never arrives while time stands still";
    EXPECT_GT(glm::length(coin->GetTransform().LocalPosition() - Target()), 1.0f);
}

}  // namespace
}  // namespace rv
