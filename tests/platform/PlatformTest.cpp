/*
 * Checks the static access point through which platform services are reached. It starts with
 * scripted forms, lets a single service or the whole set be replaced, and passes Poll() on to the
 * ads and social services. Number formatting follows the culture set on it, and the local forms
 * write their events into a given profile folder.
 */
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include "platform/DesktopVibrationService.h"
#include "platform/HouseAdService.h"
#include "platform/ScriptedAdService.h"
#include "platform/ScriptedVibrationService.h"
#include "tests/support/Frame.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

namespace rv {
namespace {

class PlatformTest : public testing::Test {
protected:
    // The installed services are shared by the whole process, so they are reset before and after
    // each test to keep one test's choice from reaching the next.
    void SetUp() override { Platform::InstallScriptedForms(); }
    void TearDown() override { Platform::InstallScriptedForms(); }
};

TEST_F(PlatformTest, AnswersWithTheScriptedFormsUntilOthersAreInstalled) {
    // A dynamic_cast of a pointer gives null when the object is of another type, so a non-null
    // result shows which form is installed.
    EXPECT_NE(dynamic_cast<ScriptedAdService*>(&Platform::Ads()), nullptr);
    EXPECT_NE(dynamic_cast<ScriptedVibrationService*>(&Platform::Vibration()), nullptr);
    Platform::SetAds(std::make_unique<HouseAdService>());
    EXPECT_NE(dynamic_cast<HouseAdService*>(&Platform::Ads()), nullptr);
    // Passing null does not leave the slot empty; it brings the scripted form back.
    Platform::SetAds(nullptr);
    EXPECT_NE(dynamic_cast<ScriptedAdService*>(&Platform::Ads()), nullptr);
}

TEST_F(PlatformTest, PollDeliversTheCallbacksOfAdsAndSocial) {
    // With one frame per show, the single Poll() below is enough to finish the video.
    Platform::SetAds(std::make_unique<ScriptedAdService>(ScriptedAdService::Options{.framesPerShow = 1}));
    std::optional<bool> videoCompleted;
    bool socialReady = false;
    // Both callbacks write to locals by reference, so they must not run after the test body has
    // ended.
    Platform::Ads().ShowRewardedVideo([&](bool completed, std::string) { videoCompleted = completed; });
    Platform::Social().Initialise([&] { socialReady = true; }, nullptr);

    Platform::Poll(test::kFrame);

    EXPECT_EQ(videoCompleted, true);
    EXPECT_TRUE(socialReady);
}

TEST_F(PlatformTest, FormatsInTheGamesCulture) {
    EXPECT_EQ(Platform::FormatN1(1000.0f), "1,000.0");
    Platform::SetCulture(*NumberCulture::Find("de"));
    EXPECT_EQ(Platform::FormatN1(1000.0f), "1.000,0");
}

TEST_F(PlatformTest, TheLocalFormsWriteToTheProfileFolder) {
    test::TempFolder profile;
    Platform::InstallLocalForms(profile.Path());

    Platform::Analytics().Initialise();
    Platform::Social().ActivateApp();

    EXPECT_NE(dynamic_cast<HouseAdService*>(&Platform::Ads()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopVibrationService*>(&Platform::Vibration()), nullptr);
    // One event was sent to each service, and each lands in its own file: analytics in one, app
    // events in the other.
    EXPECT_EQ(test::ReadJsonLines(profile.Path() / "analytics.jsonl").size(), 1u);
    EXPECT_EQ(test::ReadJsonLines(profile.Path() / "app-events.jsonl").size(), 1u);
}

}  // namespace
}  // namespace rv
