// railvex-sim --watch, its trace read from a pipe while it runs: the test edits the level files of
// a copy of the content at frames it picks, and the trace must show each save played at once, or
// refused with its file and field while the last good level plays on. A trace line every frame
// (--state-every 1) lets the pipe's back-pressure pace the simulator; --frames bounds the run,
// so a reload that never comes fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/common/RunningProcess.h"
#include "tests/support/EditorSaves.h"

namespace rv::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr long kFramesAtMost = 20000;
// How long after a reload the test reads on to see that no second one follows.
constexpr long kQuietFrames = 40;
// A save the simulator has not acted on this many frames after the test made it was missed
// (the pipe holds far fewer frames than this).
constexpr long kNoticeWithinFrames = 2000;

bool Is(const json& event, const char* ev, const char* op) {
    return event.value("ev", "") == ev && event.value("op", "") == op;
}

// One railvex-sim --watch on a copy of the shipped content whose levels the test may edit.
class WatchedRun {
public:
    WatchedRun()
        : folder_(ScratchFolder("live-levels") / ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          content_(ContentWithEditableLevels(folder_ / "content")),
          process_(RunningProcess::Start({RAILVEX_SIM_BINARY, "--watch", "--trace", "-", "--state-every", "1",
                                          "--frames", std::to_string(kFramesAtMost)},
                                         {{"RAILVEX_CONTENT_DIR", content_.string()}}, folder_ / "stderr.txt")) {}

    bool Started() const { return process_.Started(); }
    fs::path Level(const char* file) const { return content_ / "levels" / file; }
    // The shipped level 1 with its scenery drawn from `seed`: the trace's Scenery event tells
    // which version of the file the scene was built from.
    std::string Level1WithSeed(int seed) const {
        json level = json::parse(std::ifstream(RAILVEX_CONTENT_DIR "/levels/level01.json"));
        level["scenery"]["seed"] = seed;
        return level.dump(2);
    }

    long Frame() const { return frame_; }
    // Reads on until an event passes the test, at most `frames` frames on; the events read on the
    // way are kept. Null when none came (or the run ended).
    const json* ReadUntil(const std::function<bool(const json&)>& wanted, long frames) {
        const long last = frame_ + frames;
        while (frame_ < last) {
            const std::optional<std::string> line = process_.ReadLine();
            if (!line) return nullptr;
            events_.push_back(json::parse(*line));
            const json& event = events_.back();
            if (event.value("ev", "") == "state") frame_ = event.value("f", frame_);
            if (wanted(event)) return &event;
        }
        return nullptr;
    }
    const json* ReadUntilGame(const char* op, long frames) {
        return ReadUntil([op](const json& e) { return Is(e, "game", op); }, frames);
    }
    bool ReadFrames(long frames) {
        const long target = frame_ + frames;
        return ReadUntil([this, target](const json&) { return frame_ >= target; }, frames + 1) != nullptr;
    }

    // From here on, Since() holds only the events read after this call.
    void Mark() { mark_ = events_.size(); }
    long CountSince(const char* ev, const char* op) const {
        long count = 0;
        for (size_t i = mark_; i < events_.size(); ++i) count += Is(events_[i], ev, op);
        return count;
    }
    long ScenesLoadedSince() const { return CountSince("scene", "loaded"); }
    // The scenery seed of the last level built.
    int LastScenerySeed() const {
        for (auto it = events_.rbegin(); it != events_.rend(); ++it)
            if (Is(*it, "game", "Scenery")) return it->value("seed", -1);
        return -1;
    }

private:
    fs::path folder_;
    fs::path content_;
    RunningProcess process_;
    std::vector<json> events_;
    size_t mark_ = 0;
    long frame_ = -1;
};

TEST(LiveLevels, EveryWayAnEditorSavesReloadsTheSceneOnceWithTheSavedLevel) {
    WatchedRun run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.ReadFrames(10)) << "the simulator ended before its tenth frame";
    int seed = 100;
    for (const test::EditorSave& style : test::kEditorSaves) {
        SCOPED_TRACE(style.name);
        run.Mark();
        style.save(run.Level("level01.json"), run.Level1WithSeed(++seed));
        const json* reloaded = run.ReadUntilGame("LevelReloaded", kNoticeWithinFrames);
        ASSERT_NE(reloaded, nullptr) << "no reload within " << kNoticeWithinFrames << " frames of the save";
        EXPECT_EQ(reloaded->value("file", ""), "levels/level01.json");
        ASSERT_TRUE(run.ReadFrames(kQuietFrames));
        EXPECT_EQ(run.CountSince("game", "LevelReloaded"), 1) << "one save, one reload";
        EXPECT_EQ(run.ScenesLoadedSince(), 1);
        EXPECT_EQ(run.CountSince("game", "LevelRefused"), 0);
        EXPECT_EQ(run.LastScenerySeed(), seed) << "the scene was built from the file as saved";
    }
}

TEST(LiveLevels, ARefusedSaveKeepsTheLastGoodLevelPlayingUntilAGoodSaveOfIt) {
    WatchedRun run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.ReadFrames(10)) << "the simulator ended before its tenth frame";
    const fs::path level1 = run.Level("level01.json");
    test::kWriteInPlace.save(level1, run.Level1WithSeed(201));
    ASSERT_NE(run.ReadUntilGame("LevelReloaded", kNoticeWithinFrames), nullptr);
    ASSERT_TRUE(run.ReadFrames(kQuietFrames));
    ASSERT_EQ(run.LastScenerySeed(), 201);

    // A file that is no JSON, then one with a field out of its range: each refused with its file
    // and field, and the scene is left as it was while the game runs on.
    json tooWide = json::parse(run.Level1WithSeed(202));
    tooWide["track"]["width"] = 1000000.0;
    const struct {
        std::string text;
        std::string message;
    } refused[] = {{"{ \"track\": ", "levels/level01.json: is not valid JSON"},
                   {tooWide.dump(), "levels/level01.json: track.width: must be from 0.5 to 20, not 1000000.0"}};
    for (const auto& broken : refused) {
        SCOPED_TRACE(broken.message);
        run.Mark();
        test::kWriteInPlace.save(level1, broken.text);
        const json* refusal = run.ReadUntilGame("LevelRefused", kNoticeWithinFrames);
        ASSERT_NE(refusal, nullptr) << "no refusal within " << kNoticeWithinFrames << " frames of the save";
        EXPECT_EQ(refusal->value("file", ""), "levels/level01.json");
        EXPECT_EQ(refusal->value("msg", ""), broken.message);
        const long refusedAt = run.Frame();
        EXPECT_TRUE(run.ReadFrames(kQuietFrames)) << "the game stopped after a refused save";
        EXPECT_GE(run.Frame(), refusedAt + kQuietFrames);
        EXPECT_EQ(run.ScenesLoadedSince(), 0) << "a refused save reloads nothing";
        EXPECT_EQ(run.CountSince("game", "LevelReloaded"), 0);
    }

    // Another level's good save reloads the scene: level 1, the stored level, is built from its
    // last good file, not from the refused one.
    run.Mark();
    json level2 = json::parse(std::ifstream(run.Level("level02.json")));
    level2["scenery"]["seed"] = 777;
    test::kTemporaryRenamedOver.save(run.Level("level02.json"), level2.dump());
    const json* other = run.ReadUntilGame("LevelReloaded", kNoticeWithinFrames);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->value("file", ""), "levels/level02.json");
    ASSERT_TRUE(run.ReadFrames(kQuietFrames));
    EXPECT_EQ(run.ScenesLoadedSince(), 1);
    EXPECT_EQ(run.LastScenerySeed(), 201);

    // The fix plays at once.
    run.Mark();
    test::kWriteInPlace.save(level1, run.Level1WithSeed(203));
    ASSERT_NE(run.ReadUntilGame("LevelReloaded", kNoticeWithinFrames), nullptr);
    ASSERT_TRUE(run.ReadFrames(kQuietFrames));
    EXPECT_EQ(run.CountSince("game", "LevelRefused"), 0);
    EXPECT_EQ(run.LastScenerySeed(), 203);
}

}  // namespace
}  // namespace rv::e2e
