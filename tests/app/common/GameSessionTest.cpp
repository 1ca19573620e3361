/*
 * Drives GameSession the way a front end does: fill a StartUp, call Start once, then call Frame
 * repeatedly and look at the runtime, the trace or a callback. The tests cover what Start prepares
 * (preferences, random seed, first scene, content) and what the frames deliver (ad callbacks,
 * scripted holds and taps). Start and ReadContent answer nullopt on success and a message on
 * failure. Services, the random generator and the environment are reached through global calls, so
 * a test sets the state it depends on before Start.
 */
#include "app/common/GameSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/common/ScriptOptions.h"
#include "engine/Random.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/TemplateBrowserScene.h"
#include "platform/Platform.h"
#include "platform/ScriptedAdService.h"
#include "tests/support/Frame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

using test::kFrame;

// Builds a script from command-line words. Take is handed the index as well as the words, so that
// an option with a value can step over it: for {"--seed", "5"} the call at 0 uses both words and
// the loop ends. The checks are EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value.
ScriptOptions ScriptOf(const std::vector<std::string>& args) {
    ScriptOptions script;
    std::string error;
    for (size_t i = 0; i < args.size(); ++i) {
        EXPECT_TRUE(script.Take(args, i, error)) << args[i];
        EXPECT_EQ(error, "");
    }
    return script;
}

class GameSessionTest : public ::testing::Test {
protected:
    // Starts the session on the scratch profile and the content folder fixed at build time, and
    // hands back Start's answer. The services are moved along because they can own an ad service
    // through a unique_ptr.
    std::optional<std::string> Start(GameSession& session, GameSession::Services services = {}) {
        GameSession::StartUp startUp;
        startUp.profileDir = profile_.Path();
        startUp.contentDir = RAILVEX_CONTENT_DIR;
        startUp.services = std::move(services);
        return session.Start(std::move(startUp));
    }

    // gtest makes a new fixture for each test, so no preferences carry over between tests, though
    // several sessions within one test share this folder.
    test::TempFolder profile_;
};

// A front end only calls Frame; the ads' callbacks must still come, and from a later frame.
TEST_F(GameSessionTest, AFrameDeliversTheAdsCallbacksWithoutTheFrontEndPolling) {
    const ScriptOptions script;
    GameSession session(script);
    ScriptedAdService::Options ads;
    // With three frames a show, two calls of Frame must leave the result unset and the third must
    // bring it.
    ads.framesPerShow = 3;
    GameSession::Services services;
    services.ads = std::make_unique<ScriptedAdService>(ads);
    ASSERT_EQ(Start(session, std::move(services)), std::nullopt);

    std::optional<bool> completed;
    Platform::Ads().ShowRewardedVideo([&](bool done, const std::string&) { completed = done; });
    session.Frame(kFrame);
    session.Frame(kFrame);
    EXPECT_FALSE(completed.has_value()) << "the show is still on";
    session.Frame(kFrame);
    EXPECT_EQ(completed, true);
}

TEST_F(GameSessionTest, TheScriptHoldsAndTapsInTheFramesItNames) {
    // The range of --hold includes both ends, so frames 2 and 3 are held, and the tap in frame 5
    // lies clear of them.
    const ScriptOptions script = ScriptOf({"--hold", "2-3", "--tap", "5:StartButtonClick"});
    GameSession session(script);
    ASSERT_EQ(Start(session), std::nullopt);
    // Capturing starts after Start, so the counts below cover the frames alone.
    test::TraceCapture trace;
    for (long frame = 0; frame < 7; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Before Frame is called, the number is that of the frame about to run, beginning at 0.
        ASSERT_EQ(session.FrameNumber(), frame);
        session.Frame(kFrame);
        EXPECT_EQ(session.GetRuntime().GetInput().Held(), frame == 2 || frame == 3);
        // The trace accumulates: the count is 0 through frame 4 and 1 from frame 5 on, so a tap
        // repeated in frame 6 would fail here.
        EXPECT_EQ(trace.Of("tap").size(), frame < 5 ? 0u : 1u);
    }
    ASSERT_EQ(trace.Of("tap").size(), 1u);
    EXPECT_EQ(trace.Of("tap")[0]["name"], "StartButtonClick");
    EXPECT_EQ(trace.Of("tap")[0]["hit"], true) << "the main menu's start button takes the tap";
}

TEST_F(GameSessionTest, ThePreferencesOfTheProfileAreOpenBeforeTheFrontEndPreparesThem) {
    {
        Preferences saved;
        saved.Open(profile_.Path());
        saved.SetInt("LEVEL_V2", 7);
        // The value has to be on disk by the end of this block, because the session opens the
        // folder with a Preferences of its own.
        saved.SaveIfChanged();
    }
    const ScriptOptions script;
    GameSession session(script);
    GameSession::StartUp startUp;
    startUp.profileDir = profile_.Path();
    startUp.contentDir = RAILVEX_CONTENT_DIR;
    std::optional<int> seen;
    // The fallback of 1 differs from the saved 7, so a profile opened too late would show up as 1,
    // and a callback that never ran as nullopt.
    startUp.prepareProfile = [&](Preferences& prefs) { seen = prefs.GetInt("LEVEL_V2", 1); };
    ASSERT_EQ(session.Start(std::move(startUp)), std::nullopt);
    EXPECT_EQ(seen, 7);
}

// Whatever state Random was left in, the script's seed decides what the game draws.
TEST_F(GameSessionTest, StartSeedsRandomWithTheScriptsSeed) {
    const auto firstDrawAfterStart = [&](const char* seed, uint32_t leftOver) {
        // Puts the generator in a different state before each comparison: left at 1 and at 99,
        // seed 5 must still give the same draw.
        Random::InitState(leftOver);
        const ScriptOptions script = ScriptOf({"--seed", seed});
        GameSession session(script);
        EXPECT_EQ(Start(session), std::nullopt);
        return Random::NextBits();
    };
    const uint32_t seeded = firstDrawAfterStart("5", 1);
    EXPECT_EQ(firstDrawAfterStart("5", 99), seeded);
    EXPECT_NE(firstDrawAfterStart("6", 1), seeded);
}

TEST_F(GameSessionTest, BrowseOpensTheTemplateBrowserInsteadOfTheGame) {
    const struct {
        std::vector<std::string> args;
        std::string scene;
    } cases[] = {{{}, GameScene::kName}, {{"--browse"}, TemplateBrowserScene::kName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const ScriptOptions script = ScriptOf(c.args);
        GameSession session(script);
        ASSERT_EQ(Start(session), std::nullopt);
        EXPECT_EQ(session.GetRuntime().ActiveSceneName(), c.scene);
        session.Reload();
        EXPECT_EQ(session.GetRuntime().ActiveSceneName(), c.scene) << "a reload builds the same scene";
    }
}

TEST_F(GameSessionTest, AMissingContentFolderStopsTheStartWithAMessageSayingWhatToDo) {
    const test::TempFolder empty;
    // The parent folder is real and empty, so this path is sure not to exist.
    const std::string missing = (empty.Path() / "content").string();
    ::setenv("RAILVEX_CONTENT_DIR", missing.c_str(), 1);
    const ScriptOptions script;
    GameSession session(script);
    GameSession::StartUp startUp;  // no content folder given: the session looks for one
    startUp.profileDir = profile_.Path();
    // The variable belongs to the whole process, so it is cleared right after this call and before
    // the first ASSERT, which could return early and leave it set for later tests.
    const std::optional<std::string> error = session.Start(std::move(startUp));
    ::unsetenv("RAILVEX_CONTENT_DIR");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(missing), std::string::npos) << *error;
    EXPECT_NE(error->find("RAILVEX_CONTENT_DIR"), std::string::npos) << *error;
}

// A front end reads the content on another thread while its window opens; Start then goes on
// from that content and reads no file of it again: here the folder is gone before Start.
TEST_F(GameSessionTest, ContentReadAheadIsWhatStartPlays) {
    const test::TempFolder copy;
    const std::filesystem::path content = copy.Path() / "content";
    std::filesystem::copy(RAILVEX_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    GameSession::StartUp startUp;
    startUp.profileDir = profile_.Path();
    startUp.contentDir = content;
    // ReadContent leaves its result in startUp, so the same object has to be the one passed to
    // Start below.
    ASSERT_EQ(GameSession::ReadContent(startUp), std::nullopt);
    EXPECT_TRUE(startUp.contentRead);
    std::filesystem::remove_all(content);

    const ScriptOptions script = ScriptOf({"--tap", "1:StartButtonClick"});
    GameSession session(script);
    ASSERT_EQ(session.Start(std::move(startUp)), std::nullopt);
    EXPECT_EQ(session.GetRuntime().ActiveSceneName(), GameScene::kName);
    EXPECT_EQ(session.CheckScriptedTaps(), std::nullopt) << "the scene's buttons are those of the content read";
    test::TraceCapture trace;
    // The tap is due in frame 1; frame 2 is run as well to show that it does not come twice.
    for (int frame = 0; frame < 3; ++frame) session.Frame(kFrame);
    ASSERT_EQ(trace.Of("tap").size(), 1u);
    EXPECT_EQ(trace.Of("tap")[0]["hit"], true);
}

TEST_F(GameSessionTest, ContentThatCannotBeReadAheadSaysWhatIsWrongAndIsNotMarkedRead) {
    const test::TempFolder empty;
    GameSession::StartUp startUp;
    startUp.contentDir = empty.Path() / "content";
    const std::optional<std::string> error = GameSession::ReadContent(startUp);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("content folder is missing"), std::string::npos) << *error;
    EXPECT_FALSE(startUp.contentRead);
}

}  // namespace
}  // namespace rv
