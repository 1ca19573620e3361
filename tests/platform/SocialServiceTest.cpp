/*
 * Checks that the social services hold their callbacks back until a poll, and that calls reach the
 * trace, the in-memory record or a file. A small recorder hands two lambdas to Initialise and
 * keeps what they are told, so a test can look before and after a Poll. The scripted service
 * serves the timing and trace tests, the local one the test of app events written to a profile
 * folder.
 */
#include <gtest/gtest.h>

#include "platform/JsonLinesForm.h"
#include "platform/ScriptedSocialService.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

using nlohmann::json;

// What the game manager sees of the SDK's two callbacks.
struct Callbacks {
    int initialisedCalls = 0;
    std::vector<bool> gameShown;

    // Both lambdas capture this, so the recorder has to stay in place for as long as the service
    // may call back.
    void InitialiseWith(SocialService& social) {
        social.Initialise([this] { ++initialisedCalls; }, [this](bool shown) { gameShown.push_back(shown); });
    }
};

class ScriptedSocialInitialisation : public testing::TestWithParam<bool> {};

TEST_P(ScriptedSocialInitialisation, CompletesAtTheNextPollAsScripted) {
    const bool succeeds = GetParam();
    ScriptedSocialService social({.initialisationSucceeds = succeeds});
    Callbacks callbacks;
    callbacks.InitialiseWith(social);
    EXPECT_FALSE(social.IsInitialised());
    EXPECT_EQ(callbacks.initialisedCalls, 0) << "never inside Initialise";

    social.Poll();
    EXPECT_EQ(social.IsInitialised(), succeeds);
    EXPECT_EQ(callbacks.initialisedCalls, 1) << "told either way";

    // Another poll shows that the completion is delivered once and not repeated.
    social.Poll();
    EXPECT_EQ(callbacks.initialisedCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ScriptedSocialInitialisation, testing::Bool());

TEST(SocialService, ASecondInitialiseChangesNothing) {
    ScriptedSocialService social;
    Callbacks first, second;
    first.InitialiseWith(social);
    // Comes before the first poll, while the first initialisation is still pending. The first pair
    // of callbacks stays in force, for the completion and for later reports alike.
    second.InitialiseWith(social);
    social.Poll();
    social.ReportGameShown(false);
    social.Poll();
    EXPECT_EQ(first.initialisedCalls, 1);
    EXPECT_EQ(first.gameShown, std::vector<bool>{false});
    EXPECT_EQ(second.initialisedCalls, 0);
    EXPECT_TRUE(second.gameShown.empty());
}

TEST(SocialService, HidingTheGameReachesTheCallbackAtTheNextPoll) {
    ScriptedSocialService social;
    Callbacks callbacks;
    callbacks.InitialiseWith(social);
    social.ReportGameShown(false);
    // Two reports before one poll are both kept, in order, not merged into the latest state.
    social.ReportGameShown(true);
    EXPECT_TRUE(callbacks.gameShown.empty());
    social.Poll();
    EXPECT_EQ(callbacks.gameShown, (std::vector<bool>{false, true}));
}

TEST(SocialService, TracesEveryCall) {
    test::TraceCapture trace;
    ScriptedSocialService social;
    Callbacks callbacks;
    callbacks.InitialiseWith(social);
    social.ActivateApp();
    social.LogAppEvent("level_failed", {{"level", 7}});

    const std::vector<json> expected = {
        {{"ev", "social"}, {"op", "Init"}},
        {{"ev", "social"}, {"op", "ActivateApp"}},
        {{"ev", "social"}, {"op", "LogAppEvent"}, {"name", "level_failed"}, {"params", {{"level", 7}}}},
    };
    EXPECT_EQ(trace.Events(), expected);
    // The trace above has three events but the record two, because Init is traced without being
    // recorded.
    EXPECT_EQ(social.Recorded().size(), 2u) << "activations and app events, not the initialisation";
}

TEST(LocalSocialService, InitialisesAfterItsFirstFrameAndWritesAppEvents) {
    // Declared before the service, so it is destroyed after it and the folder outlasts its user.
    test::TempFolder profile;
    LocalSocialService social(profile.Path());
    Callbacks callbacks;
    callbacks.InitialiseWith(social);
    social.Poll();
    ASSERT_TRUE(social.IsInitialised());
    EXPECT_EQ(callbacks.initialisedCalls, 1);

    social.ActivateApp();
    social.LogAppEvent("fb_mobile_level_achieved", {{"fb_level", 12}});

    // The lines in the file carry no "ev" key, unlike trace events, and the initialisation leaves
    // no line.
    const std::vector<json> expected = {
        {{"op", "ActivateApp"}},
        {{"op", "LogAppEvent"}, {"name", "fb_mobile_level_achieved"}, {"params", {{"fb_level", 12}}}},
    };
    EXPECT_EQ(test::ReadJsonLines(profile.Path() / "app-events.jsonl"), expected);
}

}  // namespace
}  // namespace rv
