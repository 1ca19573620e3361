/*
 * Checks the popup that scales a button in from nothing: its hidden state while disabled, the
 * delayed growth, the replay on showing again and the automatic hiding. The fixture leaves the
 * popup disabled after one frame, so a test sets the timing fields first and then enables it or
 * calls DoPopupAnimation. Delay and growth follow real time, the wait before hiding follows game
 * time, and the tests tell them apart by setting the time scale to 0.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/screens/PopupAnim.h"
#include "tests/game/feedback/SoundRig.h"

namespace rv {
namespace {

using test::kFrame;

// A button designed at (2, 3, 1) whose popup waits, as a screen leaves it, disabled.
struct PopupAnimTest : ::testing::Test {
    Runtime rt;
    SceneObject* button = nullptr;
    PopupAnim* popup = nullptr;
    // The axes differ, so a popup that scaled them all to one value would be caught.
    static constexpr glm::vec3 kDesigned{2, 3, 1};

    PopupAnimTest() {
        rt.Build([&] {
            button = rt.CreateObject("button");
            button->GetTransform().SetLocalScale(kDesigned);
            popup = button->AddComponent<PopupAnim>();
            popup->SetEnabled(false);
        });
        rt.Step(kFrame);
    }
    glm::vec3 Scale() const { return button->GetTransform().LocalScale(); }

    // Real seconds from now until the object is hidden, stepping at most `limit`.
    double SecondsUntilHidden(double limit) {
        const double begin = rt.Time().unscaledTime;
        while (button->ActiveSelf() && rt.Time().unscaledTime - begin < limit) rt.Step(kFrame);
        // If the object never hides, this comes out at the limit or just above, which fails the
        // caller's upper bound.
        return rt.Time().unscaledTime - begin;
    }
};

TEST_F(PopupAnimTest, ADisabledPopupKeepsItsObjectInvisibleUntilEnabled) {
    EXPECT_EQ(popup->initialScale, kDesigned) << "the designed size is kept";
    EXPECT_EQ(Scale(), glm::vec3(0.0f));
    test::StepSeconds(rt, 1.0);
    EXPECT_EQ(Scale(), glm::vec3(0.0f));
}

TEST_F(PopupAnimTest, WithGameTimeStoppedItStillGrowsInRealTimeAfterItsDelay) {
    Time::SetTimeScale(0);
    popup->popupTime = 0.5f;
    popup->delay = 0.25f;
    popup->isAutoDestroy = true;  // with no wait after it, the hiding shows where the scale-in ended
    popup->SetEnabled(true);
    test::StepSeconds(rt, 0.25);
    EXPECT_EQ(Scale(), glm::vec3(0.0f)) << "still waiting out the delay";
    test::StepSeconds(rt, 0.1);
    const glm::vec3 early = Scale();
    EXPECT_GT(early.x, 0.0f);
    // 0.1 s into a growth of 0.5 s, a linear one would stand at 0.2 of the design.
    EXPECT_GT(early.x / kDesigned.x, 0.1f / 0.5f) << "an ease-out is ahead of a linear growth";

    // Now 0.45 s into the 0.5 s growth; the ease-out is already within a thousandth of the design
    // and must not overshoot it.
    test::StepSeconds(rt, 0.35);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(Scale()[axis], kDesigned[axis]);
        EXPECT_NEAR(Scale()[axis], kDesigned[axis], 1e-3f * kDesigned[axis]) << "at or a hair below the design";
    }
    const double scaleIn = 0.1 + 0.35 + SecondsUntilHidden(1.0);
    EXPECT_GE(scaleIn, 0.5) << "at least popupTime of real time";
    EXPECT_LE(scaleIn, 0.5 + 3 * kFrame);
}

TEST_F(PopupAnimTest, ShowingTheObjectAgainPlaysTheScaleInFromZero) {
    popup->SetEnabled(true);
    test::StepSeconds(rt, 0.5);
    ASSERT_GT(Scale().x, 1.9f);
    button->SetActive(false);
    button->SetActive(true);
    // No step lies between showing and this check, so the scale has to be zero at once, or the
    // full-size button would flash.
    EXPECT_EQ(Scale(), glm::vec3(0.0f));
    test::StepSeconds(rt, 0.5);
    EXPECT_GT(Scale().x, 1.9f);
}

TEST_F(PopupAnimTest, DoPopupAnimationGrowsFromTheCurrentScale) {
    button->GetTransform().SetLocalScale(kDesigned * 0.5f);
    popup->popupTime = 0.2f;
    // Called while the popup is still disabled, so the growth does not depend on enabling it.
    popup->DoPopupAnimation();
    rt.Step(kFrame);  // past the zero delay: the first step keeps the scale as it stands
    EXPECT_EQ(Scale(), kDesigned * 0.5f);
    rt.Step(kFrame);
    EXPECT_GT(Scale().x, 1.0f);
}

TEST_F(PopupAnimTest, AutoDestroyHidesTheObjectInGameTimeAfterTheScaleIn) {
    popup->popupTime = 0.3f;
    popup->isAutoDestroy = true;
    popup->timeToDestroy = 2;
    popup->SetEnabled(true);
    test::StepSeconds(rt, 0.4);
    Time::SetTimeScale(0);
    test::StepSeconds(rt, 3);
    EXPECT_TRUE(button->ActiveSelf()) << "game time stands still, so does the wait";
    Time::SetTimeScale(1);
    // About 0.1 s of the 2 s wait passed before time stopped; 1.8 s more makes 1.9, still short,
    // and the last 0.3 s brings it to 2.2.
    test::StepSeconds(rt, 1.8);
    EXPECT_TRUE(button->ActiveSelf());
    test::StepSeconds(rt, 0.3);
    EXPECT_FALSE(button->ActiveSelf());
}

}  // namespace
}  // namespace rv
