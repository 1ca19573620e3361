// The game itself, headless: loading a level, and a frame of a run in full swing, with the train
// at speed, all sixteen wagons coupled and every obstacle of the level moving.
// Budgets: a running frame 30 us median, a level load 5 ms; watching the levels folder (--watch)
// with nothing saved is one system call a frame, under a microsecond, and allocates nothing.
#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/common/GameSession.h"
#include "app/common/ScriptOptions.h"
#include "bench/AllocationCounter.h"
#include "engine/Runtime.h"
#include "engine/UiInput.h"
#include "game/flow/LevelGenerator.h"
#include "game/progress/StorageManager.h"
#include "platform/FolderWatcher.h"

namespace {

constexpr double kFrame = rv::GameSession::kFixedFrame;
constexpr int kAllWagons = 15 * 6;  // pick-ups that couple every wagon slot

// A game session with the game's content and the scripted services, in a throwaway profile.
class Game {
public:
    explicit Game(int level, bool watchLevels = false)
        : profile_(std::filesystem::temp_directory_path() / "railvex-game-bench") {
        std::filesystem::remove_all(profile_);
        rv::GameSession::StartUp startUp;
        startUp.profileDir = profile_;
        startUp.contentDir = RAILVEX_CONTENT_DIR;
        startUp.watchLevels = watchLevels;  // only watched: nothing here writes to the levels
        startUp.prepareProfile = [level](rv::Preferences& prefs) {
            prefs.SetInt(rv::StorageManager::kLevelKey, level);
        };
        if (auto error = session_.Start(std::move(startUp))) throw std::runtime_error(*error);
    }
    ~Game() { std::filesystem::remove_all(profile_); }

    // The scene loaded and its first frame run: the level, its meshes and the train are built.
    void Load() {
        session_.Reload();
        Step();
    }

    // From the main menu into a run at full speed with every wagon coupled.
    void StartRun() {
        session_.GetRuntime().GetUi().TapButtonByName("StartButtonClick");
        Step();
        rv::LevelGenerator* level = rv::LevelGenerator::Instance.Get();
        for (int i = 0; i < kAllWagons; ++i) level->PassengerCollected(false);
        session_.GetRuntime().GetInput().FeedHeld(true);
        for (int i = 0; i < 90; ++i) Step();
        ++runs_;
    }
    int Runs() const { return runs_; }
    int PickUps() const {
        const rv::LevelGenerator* level = rv::LevelGenerator::Instance.Get();
        return level ? level->collectedPassengerCount : 0;
    }
    bool AllWagonsCoupled() const {
        const rv::LevelGenerator* level = rv::LevelGenerator::Instance.Get();
        return level && level->addBoggieIndex == rv::LevelGenerator::kLastCoupledSlot + 1;
    }

    void Step() { session_.Frame(kFrame); }
    bool Running() const {
        const rv::LevelGenerator* level = rv::LevelGenerator::Instance.Get();
        return level && level->isGameOn;
    }

private:
    std::filesystem::path profile_;
    rv::ScriptOptions script_;  // no script: the benchmark plays the finger itself
    rv::GameSession session_{script_};
    int runs_ = 0;
};

void BM_LevelLoad(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    for (auto _ : state) game.Load();
}
BENCHMARK(BM_LevelLoad)->Arg(1)->Arg(4)->Arg(29)->Unit(benchmark::kMillisecond);

// Only frames of a run count: when the train crashes or finishes, the level is reloaded and the
// run started again outside the timing. The second argument watches the levels folder.
void BM_RunningFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)), state.range(1) != 0);
    game.Load();
    game.StartRun();
    if (!game.Running() || !game.AllWagonsCoupled()) state.SkipWithError("the run did not start with every wagon");
    for (int i = 0; i < 30; ++i) game.Step();  // past the start's one-off work
    constexpr int kCountedFrames = 120;
    const int pickUpsBefore = game.PickUps();
    const long allocations = bench::CountAllocations([&] {
        for (int i = 0; i < kCountedFrames; ++i) game.Step();
    });
    if (!game.Running()) state.SkipWithError("the counted frames ran into the end of the run");
    // A pick-up plays its sound on a copy of the source that lives as long as the sound, so the
    // counted frames are reported with how many pick-ups they held.
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / kCountedFrames;
    state.counters["pickups_per_frame"] = static_cast<double>(game.PickUps() - pickUpsBefore) / kCountedFrames;
    for (auto _ : state) {
        if (!game.Running()) {
            game.Load();
            game.StartRun();
        }
        const auto start = std::chrono::steady_clock::now();
        game.Step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["runs"] = game.Runs();
}
BENCHMARK(BM_RunningFrame)
    ->ArgsProduct({{4}, {0, 1}})
    ->ArgNames({"level", "watched"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// What --watch adds to a frame when no level was saved: one read that finds nothing.
void BM_WatchedFolderWithNothingSaved(benchmark::State& state) {
    rv::FolderWatcher watcher(std::filesystem::path(RAILVEX_CONTENT_DIR) / "levels");
    if (!watcher.Watching()) state.SkipWithError(watcher.Problem().c_str());
    size_t saved = 0;
    const long allocations = bench::CountAllocations([&] { saved += watcher.TakeSaved().size(); });
    state.counters["allocations"] = static_cast<double>(allocations);
    for (auto _ : state) saved += watcher.TakeSaved().size();
    if (saved != 0) state.SkipWithError("a level was saved while the benchmark ran");
}
BENCHMARK(BM_WatchedFolderWithNothingSaved)->Unit(benchmark::kNanosecond);

}  // namespace
