/*
 * Checks how track obstacles move, how they are stopped and when touching one ends the run. One
 * flag on the obstacle picks the kind of motion; after a start delay it runs as a sequence of two
 * phases that repeat, moving one or both parts. The tests set the flags before the first frame,
 * step the runtime and read the parts' local poses. Sliding motions are compared with a simple
 * model of the same course, while the gate arm is checked at chosen moments. The last tests bring
 * a train volume into contact with a MainObstacle and watch whether the game stays on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/track/MainObstacle.h"
#include "game/track/Obstacle.h"
#include "tests/game/track/TrackFixture.h"

namespace rv {
namespace {

using track_test::kFrame;

constexpr float kDelay = 0.5f;
// Lies outside each sliding range used below (x from -1.4 to 1.4, y from -1.8 to 0), so the first
// value that differs from it marks the start of the motion.
const glm::vec3 kTemplatePose{5.0f, 9.0f, -0.7f};

struct ObstacleFixture : track_test::TrackFixture {
    Obstacle* obstacle = nullptr;
    SceneObject* part1 = nullptr;
    SceneObject* part2 = nullptr;

    ObstacleFixture() {
        SceneObject* root = rt.CreateObject("crossing");
        part1 = rt.CreateObject("part1", root);
        part2 = rt.CreateObject("part2", root);
        part1->GetTransform().SetLocalPosition(kTemplatePose);
        part2->GetTransform().SetLocalPosition({-5.0f, 2.0f, 3.0f});
        obstacle = root->AddComponent<Obstacle>();
        obstacle->obj1 = part1;
        obstacle->obj2 = part2;
        obstacle->startDelay = kDelay;
    }

    // One value per frame, read after each frame.
    std::vector<float> Watch(double seconds, const std::function<float()>& read, double delta = kFrame) {
        // The value at index i is read after i + 1 frames, which is why the callers add or
        // subtract one when they turn an index into a time.
        std::vector<float> values;
        // The small margin keeps rounding in the summed time from adding one frame too many.
        for (double t = 0; t < seconds - 1e-9; t += delta) {
            rt.Step(delta);
            values.push_back(read());
        }
        return values;
    }
    float Part1(int axis) const { return part1->GetTransform().LocalPosition()[axis]; }
    float ArmDegrees() const { return QuatToEuler(part1->GetTransform().LocalRotation()).z; }
};

// One sliding motion: the flags and multiplier to set, and the course expected from them. A phase
// is one stretch between the ends; pauseAfterA is the rest at the far end and pauseAfterB the rest
// back at the start.
struct LinearCase {
    const char* name;
    bool isBlock, isBigGate, isBlock2;
    float speedMultiplier;
    int axis;
    float from, to, phaseSeconds, pauseAfterA, pauseAfterB;
};
// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// its raw bytes.
void PrintTo(const LinearCase& c, std::ostream* os) { *os << c.name; }

// Where the part should be at a time since the motion began, ignoring the frame steps.
float ExpectedAt(const LinearCase& c, float t) {
    // For DoubleBlock a cycle lasts 2 * 1 + 0.6 + 0.75 = 3.35 s. At t = 2.1 the first phase and
    // its pause take off 1.6, so the way back is half done and the part is at 0 + 1.4 * 0.5 = 0.7.
    const float cycle = 2 * c.phaseSeconds + c.pauseAfterA + c.pauseAfterB;
    t = std::fmod(t, cycle);
    if (t < c.phaseSeconds) return c.from + (c.to - c.from) * t / c.phaseSeconds;
    t -= c.phaseSeconds;
    if (t < c.pauseAfterA) return c.to;
    t -= c.pauseAfterA;
    if (t < c.phaseSeconds) return c.to + (c.from - c.to) * t / c.phaseSeconds;
    return c.from;
}

class LinearMotionTest : public ObstacleFixture, public ::testing::WithParamInterface<LinearCase> {};

TEST_P(LinearMotionTest, WaitsThenMovesBackAndForthBetweenItsEnds) {
    const LinearCase& c = GetParam();
    obstacle->isBlock = c.isBlock;
    obstacle->isBigGate = c.isBigGate;
    obstacle->isBlock2 = c.isBlock2;
    obstacle->speedMultiplier = c.speedMultiplier;

    // Six seconds hold the delay and at least one whole cycle of each case; the longest takes 4 s.
    const std::vector<float> values = Watch(6.0, [&] { return Part1(c.axis); });
    const auto firstMove =
        std::find_if(values.begin(), values.end(), [&](float v) { return v != kTemplatePose[c.axis]; });
    ASSERT_NE(firstMove, values.end());
    const float start = static_cast<float>((firstMove - values.begin() + 1) * kFrame);
    EXPECT_NEAR(start, kDelay, 2.5 * kFrame) << "the motion begins once the start delay is over";
    EXPECT_EQ(*firstMove, c.from) << "a phase's first step is at fraction 0";
    // An exact match is possible because a phase sets its own start value on its first step, even
    // if the step before fell just short of it.
    EXPECT_NE(std::find(firstMove, values.end(), c.to), values.end()) << "the next phase starts exactly at the end";

    // Away from the phase ends, the part follows its straight course within a few frames' drift.
    const float range = std::abs(c.to - c.from);
    // The distance covered in four frames, plus a little for rounding, so faster cases get a wider
    // margin.
    const float tolerance = range * static_cast<float>(4 * kFrame) / c.phaseSeconds + 1e-4f;
    for (size_t i = firstMove - values.begin(); i < values.size(); ++i) {
        const float t = static_cast<float>(i * kFrame) - start + static_cast<float>(kFrame);
        // Only the first cycle is compared. Phases end on whole frames, so later cycles would
        // drift further from the ideal course.
        if (t > 2 * c.phaseSeconds + c.pauseAfterA + c.pauseAfterB) break;
        EXPECT_NEAR(values[i], ExpectedAt(c, t), tolerance) << "at " << t << " s of motion";
    }
    // Only the named axis moves.
    for (int axis = 0; axis < 3; ++axis) {
        if (axis == c.axis) continue;
        EXPECT_EQ(Part1(axis), kTemplatePose[axis]);
    }
}

// The multiplier scales the length of the block phases: 0.5 turns 2 s into 1 s. It leaves the
// pauses of the double block at 0.6 and 0.75 s, and the big gate at 1.5 s even with a multiplier
// of 2. With both flags set, the block wins over the big gate.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LinearMotionTest,
    ::testing::Values(LinearCase{"Block", true, false, false, 1.0f, 0, 1.4f, -1.4f, 2.0f, 0, 0},
                      LinearCase{"QuickBlock", true, false, false, 0.5f, 0, 1.4f, -1.4f, 1.0f, 0, 0},
                      LinearCase{"BlockBeatsBigGate", true, true, false, 1.0f, 0, 1.4f, -1.4f, 2.0f, 0, 0},
                      LinearCase{"BigGateKeepsItsPace", false, true, false, 2.0f, 1, 0.0f, -1.8f, 1.5f, 0, 0},
                      LinearCase{"DoubleBlock", false, false, true, 1.0f, 0, 1.4f, 0.0f, 1.0f, 0.6f, 0.75f},
                      LinearCase{"QuickDoubleBlock", false, false, true, 0.5f, 0, 1.4f, 0.0f, 0.5f, 0.6f, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleFixture, DoubleBlockHalvesMirrorEachOtherAtTheFirstHalfsHeight) {
    obstacle->isBlock2 = true;
    // 0.3 s into a phase of 1 s, the first half is on its way from 1.4 to 0, at roughly 0.98.
    Seconds(kDelay + 0.3);
    const glm::vec3 first = part1->GetTransform().LocalPosition();
    const glm::vec3 second = part2->GetTransform().LocalPosition();
    EXPECT_GT(first.x, 0.0f);
    EXPECT_LT(first.x, 1.4f);
    EXPECT_NEAR(second.x, -first.x, 1e-6f);
    EXPECT_EQ(second.y, first.y);
    // The second part began at height 2 and depth 3, so matching the first shows that it gives up
    // its own pose.
    EXPECT_EQ(second.z, first.z);
}

TEST_F(ObstacleFixture, GateArmEasesTowardsEightyDegreesAndBackToIdentity) {
    obstacle->isGate = true;
    // Neither end of the swing, so the test can tell a start from the current rotation from a
    // start at 0 or 80 degrees.
    part1->GetTransform().SetLocalEulerAngles({0, 0, 30});
    const std::vector<float> angles = Watch(kDelay + 4.0, [&] { return ArmDegrees(); });
    // The value for a given moment sits one index before its frame count. Phases last 1.5 s, so
    // adding 0.75 looks at the middle of one.
    const auto at = [&](double seconds) { return angles[static_cast<size_t>(seconds / kFrame) - 1]; };

    EXPECT_NEAR(at(kDelay - 0.1), 30.0f, 1e-3f) << "the template's rotation holds during the delay";
    EXPECT_LT(at(kDelay + 0.15), 55.0f) << "the arm starts slowly from where it was";
    EXPECT_NEAR(at(kDelay + 0.75), 80.0f, 0.01f) << "and is practically there half-way through";
    EXPECT_NEAR(at(kDelay + 1.5 + 0.75), 0.0f, 0.01f) << "phase B returns to identity, not the template";
    EXPECT_NEAR(at(kDelay + 3.0 + 0.75), 80.0f, 0.01f);
    // Easing must not overshoot either end at any frame.
    for (float angle : angles) {
        EXPECT_GE(angle, -1e-3f);
        EXPECT_LE(angle, 80.0f + 1e-3f);
    }
}

TEST_F(ObstacleFixture, AFrameLongerThanAPhaseShowsOnlyTheEnds) {
    obstacle->isBlock = true;
    obstacle->speedMultiplier = 0.1f;  // 0.2 s phases
    obstacle->startDelay = 0;
    // Each step of 0.25 s outlasts a phase of 0.2 s, so each frame begins the next phase at its
    // fraction 0. The part jumps from end to end and is not seen in between.
    const std::vector<float> values = Watch(
        2.0, [&] { return Part1(0); }, 0.25);
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_TRUE(values[i] == 1.4f || values[i] == -1.4f) << values[i];
        EXPECT_NE(values[i], values[i - 1]);
    }
}

TEST_F(ObstacleFixture, NoKindFlagStandsStill) {
    part1->GetTransform().SetLocalEulerAngles({0, 0, 30});
    Seconds(3);
    EXPECT_EQ(part1->GetTransform().LocalPosition(), kTemplatePose);
    EXPECT_NEAR(ArmDegrees(), 30.0f, 1e-3f);
    // Without a kind there is no motion to run, so the sequence has to be idle and not just
    // waiting.
    EXPECT_FALSE(obstacle->motionSequence.IsRunning());
}

TEST_F(ObstacleFixture, AtTimeScaleZeroSlidingPartsStopWhileTheArmStillClosesIn) {
    obstacle->isBlock = true;
    SceneObject* gateRoot = rt.CreateObject("gate");
    SceneObject* arm = rt.CreateObject("arm", gateRoot);
    auto* gate = gateRoot->AddComponent<Obstacle>();
    gate->isGate = true;
    gate->obj1 = arm;
    // The arm shares the block's delay, so both are in motion when time stops.
    gate->startDelay = kDelay;
    Seconds(kDelay + 0.1);
    Time::SetTimeScale(0);
    // Without this frame, blockX would be taken before the last step and the comparison below
    // would see it as movement.
    Frames(1);  // the step already under way when time stopped
    const float blockX = Part1(0);
    const float armBefore = QuatToEuler(arm->GetTransform().LocalRotation()).z;
    Seconds(1);
    EXPECT_EQ(Part1(0), blockX);
    // The slide goes by scaled time, but the arm closes in by a share each frame, so it goes on
    // turning while frames are drawn.
    EXPECT_GT(QuatToEuler(arm->GetTransform().LocalRotation()).z, armBefore + 10.0f);
}

// The stop time counts from the first frame, so it includes the start delay.
struct StopCase {
    const char* name;
    double stopAfter;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class DeactivateTest : public ObstacleFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(DeactivateTest, FreezesThePartsWhereTheyAreForGood) {
    obstacle->isBlock2 = true;
    Seconds(GetParam().stopAfter);
    const glm::vec3 first = part1->GetTransform().LocalPosition();
    const glm::vec3 second = part2->GetTransform().LocalPosition();
    obstacle->DeactivateObstacle();
    Seconds(2);
    // A second call on a stopped obstacle has to change nothing.
    obstacle->DeactivateObstacle();
    Seconds(2);
    EXPECT_FALSE(obstacle->motionSequence.IsRunning());
    EXPECT_EQ(part1->GetTransform().LocalPosition(), first);
    EXPECT_EQ(part2->GetTransform().LocalPosition(), second);
}

// The double block's first phase runs from 0.5 to 1.5 s and its pause to 2.1 s. Stopping at 0.9 s
// falls in the phase and at 1.8 s in the pause.
INSTANTIATE_TEST_SUITE_P(Moments, DeactivateTest,
                         ::testing::Values(StopCase{"DuringTheStartDelay", 0.2}, StopCase{"MidPhase", kDelay + 0.4},
                                           StopCase{"DuringAPause", kDelay + 1.3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleFixture, StopDuringTheDelayKeepsTheTemplatePose) {
    obstacle->isBlock = true;
    Seconds(0.2);
    obstacle->DeactivateObstacle();
    Seconds(3);
    // Had the motion begun, the part would have jumped from x 5 to 1.4 on its first step.
    EXPECT_EQ(part1->GetTransform().LocalPosition(), kTemplatePose);
}

// The tag on the train's volume, and whether touching an obstacle with it should end the run.
struct ContactCase {
    const char* name;
    const char* tag;
    bool endsTheRun;
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class ObstacleContactTest : public track_test::TrackFixture, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ObstacleContactTest, OnlyThePickUpVolumeCrashes) {
    SceneObject* bar = rt.CreateObject("bar");
    bar->AddComponent<BoxCollider>()->SetSize({3, 1, 1});
    bar->AddComponent<MainObstacle>();
    SceneObject* train = TrainVolume(GetParam().tag);
    level->isGameOn = true;
    Frames(2);
    // The volume starts clear of the bar, so the game must still be on; otherwise the check after
    // the contact would prove nothing.
    EXPECT_TRUE(level->isGameOn);

    train->GetTransform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(level->isGameOn, !GetParam().endsTheRun);

    // Touching again during the same crash changes nothing more.
    train->GetTransform().SetPosition({0, 0, -50});
    Frames(2);
    train->GetTransform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(level->isGameOn, !GetParam().endsTheRun);
}

// Only the volume that also picks up passengers counts as the train's body here. The other tags
// must pass through the bar without effect.
INSTANTIATE_TEST_SUITE_P(Tags, ObstacleContactTest,
                         ::testing::Values(ContactCase{"PickUpVolume", "MagneticArea", true},
                                           ContactCase{"LocomotiveStopVolume", "EngineStopTrigger", false},
                                           ContactCase{"Untagged", "Untagged", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rv
