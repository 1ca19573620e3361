/*
 * Checks that a spinning object turns about its own axis at rate times multiplier, and that it
 * holds its pose when the script is disabled or game time is stopped.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/train/RotationScript.h"

#include "tests/game/train/AngleBetween.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::AngleBetween;

using test::kFrame;

class RotationScriptTest : public ::testing::Test {
protected:
    // Rolling the arm by 90 degrees moves its own y axis away from the world's, so a turn about
    // the wrong one shows up.
    RotationScriptTest() {
        arm->GetTransform().SetLocalEulerAngles({0, 0, 90});
        spinner->rotationSpeed = 45;
        spinner->rotationAxis = {0, 1, 0};
        spinner->speedMultiplier = 2;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) rt.Step(kFrame);
    }

    Runtime rt;
    SceneObject* arm = SceneObject::Create("Arm");
    RotationScript* spinner = arm->AddComponent<RotationScript>();
};

TEST_F(RotationScriptTest, TurnsAboutItsOwnAxisByRateTimesMultiplierTimesGameTime) {
    const glm::quat start = arm->GetTransform().LocalRotation();
    // The delta is multiplied on the right, which applies it in the arm's own space; on the left
    // it would turn about the world axis.
    Frames(30);
    // Half a second at 90 degrees a second, about the arm's own (rolled) y axis.
    const glm::quat expected = start * glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    EXPECT_LT(AngleBetween(arm->GetTransform().LocalRotation(), expected), 0.05f);
}

TEST_F(RotationScriptTest, StandsStillWhenSwitchedOffOrWhenTimeStops) {
    Frames(10);
    spinner->SetEnabled(false);
    const glm::quat stopped = arm->GetTransform().LocalRotation();
    Frames(30);
    // A disabled script must leave the rotation untouched, hence exact equality; with time stopped
    // the script stays enabled, and a tiny tolerance is allowed.
    EXPECT_EQ(arm->GetTransform().LocalRotation(), stopped);
    spinner->SetEnabled(true);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_LT(AngleBetween(arm->GetTransform().LocalRotation(), stopped), 1e-3f);
}

}  // namespace
}  // namespace rv
