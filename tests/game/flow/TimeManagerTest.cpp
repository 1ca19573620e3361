/*
 * Checks how the time manager slows, pauses and restores the engine's time scale, frame by frame.
 * The fixture sets an unusual physics step before the first frame, since the manager records the
 * step it finds there and a reset brings that one back. Slow motion starts a ramp that goes on
 * counting in real time, so it also affects a pause or a reset that comes later.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/flow/TimeManager.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::kFrame;
// The scale rises by 1 in 2.2 seconds, so from 0.1 it needs 0.9 * 2.2 = 1.98 seconds to reach 1.
constexpr float kRampPerFrame = (1.0f / 2.2f) * static_cast<float>(kFrame);

class TimeManagerTest : public ::testing::Test {
protected:
    TimeManagerTest() {
        rt.Time().fixedDeltaTime = 0.01f;  // not the default, so restoring it is seen
        rt.Step(kFrame);                   // the first frame records it
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) rt.Step(kFrame);
    }

    Runtime rt;
    // Declared after rt because members are built in that order and the object needs a running
    // engine.
    TimeManager* manager = SceneObject::Create("Time")->AddComponent<TimeManager>();
};

TEST_F(TimeManagerTest, RecordsThePhysicsStepOfTheFirstFrame) {
    EXPECT_FLOAT_EQ(manager->initFixedDelatTime, 0.01f);
    EXPECT_EQ(TimeManager::Instance.Get(), manager);
    SceneObject::Create("Time2")->AddComponent<TimeManager>();
    EXPECT_EQ(TimeManager::Instance.Get(), manager);
}

TEST_F(TimeManagerTest, SlowMotionClimbsBackToNormalInRealTime) {
    manager->DoSlowMotion();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.1f * 0.02f);
    for (int frame = 1; frame <= 118; ++frame) {
        rt.Step(kFrame);
        ASSERT_NEAR(Time::TimeScale(), 0.1f + frame * kRampPerFrame, 1e-4f) << "frame " << frame;
    }
    EXPECT_LT(Time::TimeScale(), 1.0f);
    Frames(1);  // 119 frames: just past 1.98 s
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Frames(60);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // The manager's own value climbs past 1, while the engine's scale is held there.
    EXPECT_GT(manager->currentTimeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.1f * 0.02f) << "the ramp leaves the short physics step";
}

TEST_F(TimeManagerTest, APauseStaysUntilSomethingResumes) {
    manager->PauseGame();
    Frames(300);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    manager->ResumeGame();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeManagerTest, AfterSlowMotionAPauseIsLiftedByTheRamp) {
    manager->DoSlowMotion();
    Frames(120);
    manager->PauseGame();
    // From 0 the full climb takes 2.2 seconds, or 132 frames, so 131 end just below 1.
    Frames(131);
    EXPECT_LT(Time::TimeScale(), 1.0f);
    EXPECT_GT(Time::TimeScale(), 0.9f);
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeManagerTest, ResetRestoresScaleAndPhysicsStepButKeepsTheRamp) {
    manager->DoSlowMotion();
    Frames(10);
    manager->ResetTimeManager();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
    EXPECT_TRUE(manager->iscountingDownToNormal);
}

}  // namespace
}  // namespace rv
