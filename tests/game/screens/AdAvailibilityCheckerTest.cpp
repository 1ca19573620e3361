/*
 * Checks that a rewarded-video button follows the ad service: tappable with the ad icon while a
 * video is ready, blocked with the loading icon while none is. The fixture builds the button and
 * runs one frame, the tests flip readiness in the scripted ad service, and FramesUntil counts how
 * long the button takes to follow.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/screens/AdAvailibilityChecker.h"
#include "platform/Platform.h"
#include "platform/ScriptedAdService.h"
#include "tests/game/feedback/SoundRig.h"

namespace rv {
namespace {

using test::kFrame;

// A rewarded-video button with its two icons, the indicator on it, and a video at first ready.
struct AdAvailibilityCheckerTest : ::testing::Test {
    Runtime rt;
    Button* button = nullptr;
    Image* adIcon = nullptr;
    Image* loadingIcon = nullptr;
    SceneObject* object = nullptr;

    AdAvailibilityCheckerTest() {
        Platform::InstallScriptedForms();
        rt.Build([&] {
            object = rt.CreateObject("CollectX2Button");
            button = object->AddComponent<Button>();
            auto* indicator = object->AddComponent<AdAvailibilityChecker>();
            indicator->adIcon = adIcon = rt.CreateObject("adIcon", object)->AddComponent<Image>();
            indicator->loadingIcon = loadingIcon = rt.CreateObject("loadingIcon", object)->AddComponent<Image>();
        });
        rt.Step(kFrame);
    }
    // Installs the scripted services anew, so that a readiness changed by one test does not reach
    // the next.
    ~AdAvailibilityCheckerTest() override { Platform::InstallScriptedForms(); }

    static void SetVideoReady(bool ready) {
        // The cast holds only while the scripted forms are installed, as the constructor sees to.
        static_cast<ScriptedAdService&>(Platform::Ads()).Script().rewardedAvailable = ready;
    }
    // Not the opposite of ShowsLoading: a half-switched button, say with both icons on, satisfies
    // neither.
    bool ShowsReady() const { return button->interactable && adIcon->Enabled() && !loadingIcon->Enabled(); }
    bool ShowsLoading() const { return !button->interactable && !adIcon->Enabled() && loadingIcon->Enabled(); }

    // Frames from now until the button shows the wanted state, at most one second.
    int FramesUntil(bool ready) {
        for (int frame = 1; frame <= 60; ++frame) {
            rt.Step(kFrame);
            if (ready ? ShowsReady() : ShowsLoading()) return frame;
        }
        // One more than the last frame tried, so a button that never follows fails the caller's
        // limit of 12.
        return 61;
    }
};

TEST_F(AdAvailibilityCheckerTest, TheFirstFrameAsksAtOnce) { EXPECT_TRUE(ShowsReady()); }

TEST_F(AdAvailibilityCheckerTest, FollowsTheAdServiceWithinAFifthOfASecondEvenWhilePaused) {
    // Game time stands still from here, so the polling has to run on real time to pass.
    Time::SetTimeScale(0);
    for (bool ready : {false, true, false}) {
        test::StepSeconds(rt, 0.07);  // somewhere between two polls
        SetVideoReady(ready);
        const int frames = FramesUntil(ready);
        EXPECT_LE(frames, 12) << "ready " << ready;
        EXPECT_GE(frames, 1);
    }
}

TEST_F(AdAvailibilityCheckerTest, ShownAgainTheButtonKeepsItsLastAnswer) {
    object->SetActive(false);
    SetVideoReady(false);
    object->SetActive(true);
    test::StepSeconds(rt, 1);
    EXPECT_TRUE(ShowsReady()) << "the polling ended with the hiding and does not start again";
}

}  // namespace
}  // namespace rv
