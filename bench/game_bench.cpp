// The game itself, headless: loading a level, a frame of a run in full swing (the train at speed,
// all sixteen wagons coupled, every obstacle of the level moving), and whole levels played to the
// finish line by a known finger, pick-ups and couplings included.
// Also the simulator's pace: several levels played in turn with the trace written as railvex-sim
// writes it.
// Budgets: a running frame 30 us median, every level loads in 2 ms; in a played level the worst frame
// 8 us, the median frame 3 us, and no heap allocation in any frame of the run; a simulated run
// 5,000 times faster than real time; watching the levels folder (--watch) with nothing saved is
// one system call a frame, under a microsecond, and allocates nothing.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/common/GameSession.h"
#include "app/common/ScratchProfile.h"
#include "app/common/ScriptOptions.h"
#include "app/sim/TraceWriter.h"
#include "bench/AllocationCounter.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "engine/UiInput.h"
#include "game/flow/LevelGenerator.h"
#include "game/progress/StorageManager.h"
#include "platform/FolderWatcher.h"
#include "tests/e2e/common/ChildProcess.h"

namespace {

constexpr double kFrame = rv::GameSession::kFixedFrame;
constexpr int kAllWagons = 15 * 6;  // pick-ups that couple every wagon slot

// A game session with the game's content and the scripted services, in a throwaway profile.
class Game {
public:
    // Without a script the benchmark plays the finger itself.
    explicit Game(int level, const rv::ScriptOptions& script = {}, bool watchLevels = false) : script_(script) {
        rv::GameSession::StartUp startUp;
        startUp.profileDir = profile_.Dir();
        startUp.contentDir = RAILVEX_CONTENT_DIR;
        startUp.watchLevels = watchLevels;  // only watched: nothing here writes to the levels
        startUp.prepareProfile = [level](rv::Preferences& prefs) {
            prefs.SetInt(rv::StorageManager::kLevelKey, level);
        };
        if (auto error = session_.Start(std::move(startUp))) throw std::runtime_error(*error);
    }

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
    rv::Runtime& GetRuntime() { return session_.GetRuntime(); }
    long FrameNumber() const { return session_.FrameNumber(); }
    int StoredLevel() { return session_.GetRuntime().Prefs().GetInt(rv::StorageManager::kLevelKey, 0); }
    bool Running() const {
        const rv::LevelGenerator* level = rv::LevelGenerator::Instance.Get();
        return level && level->isGameOn;
    }

private:
    // A folder of its own, so that benchmarks run side by side never share a profile; it goes after
    // the session that holds it open.
    rv::ScratchProfile profile_{std::nullopt};
    rv::ScriptOptions script_;
    rv::GameSession session_{script_};
    int runs_ = 0;
};

void BM_LevelLoad(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    for (auto _ : state) game.Load();
}
BENCHMARK(BM_LevelLoad)->DenseRange(1, 30)->Unit(benchmark::kMillisecond);

// Only frames of a run count: when the train crashes or finishes, the level is reloaded and the
// run started again outside the timing. The second argument watches the levels folder.
void BM_RunningFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)), {}, state.range(1) != 0);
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

// The finger that takes a level to its finish line, as the simulator's bot plays it: the options
// it prints to play its run again, read back as a script.
rv::ScriptOptions BotScript(int level) {
    const rv::ScratchProfile scratch(std::nullopt);
    const std::filesystem::path errors = scratch.Dir() / "bot-errors.txt";
    const auto run = rv::e2e::ChildProcess::Run(
        {RAILVEX_SIM, "--bot", "--set", "LEVEL_V2=" + std::to_string(level), "--until", "game:ReachedFinishLine"}, {},
        errors);
    const std::string marker = "--bot played: ";
    const size_t at = run.standardError.find(marker);
    if (run.exitCode != 0 || at == std::string::npos)
        throw std::runtime_error("railvex-sim --bot did not finish level " + std::to_string(level) + ": " +
                                 run.standardError);
    const size_t from = at + marker.size();
    std::istringstream played(run.standardError.substr(from, run.standardError.find('\n', from) - from));
    std::vector<std::string> args;
    for (std::string word; played >> word;) args.push_back(word);
    rv::ScriptOptions script;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string error;
        if (!script.Take(args, i, error) || !error.empty())
            throw std::runtime_error("cannot read the bot's options: " + run.standardError);
    }
    return script;
}

// One level played from the main menu to its finish line by the bot's finger, again and again. Every
// frame of the run is timed; a frame's cost is its fastest time over the plays (the same script
// plays the same frames every time, so the fastest is the one that no other process interrupted).
// Reported as counters: the worst and the median of those, the worst single time seen, and the
// heap allocations per frame of the run. The frame that crosses the finish line ends the run:
// it brings up the level-completed screen and writes the progress to disk, and is reported on
// its own (finish_frame_us).
void BM_PlayedLevelWorstFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const rv::ScriptOptions script = BotScript(level);
    std::vector<double> fastest, times;
    times.reserve(script.frames);
    double worstSeen = 0, finishFrame = 1e9;
    long allocations = 0, runFrames = 0;
    auto secondsOf = [](auto since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    };
    for (auto _ : state) {
        Game game(level, script);
        game.Load();
        while (!game.Running() && game.FrameNumber() < script.frames) game.Step();
        times.clear();
        bool finished = false;
        while (!finished && game.FrameNumber() < script.frames) {
            const auto start = std::chrono::steady_clock::now();
            const long made = bench::CountAllocations([&] { game.Step(); });
            const double seconds = secondsOf(start);
            finished = !game.Running();
            if (finished) {
                finishFrame = std::min(finishFrame, seconds);
            } else {
                times.push_back(seconds);
                allocations += made;
            }
        }
        runFrames += static_cast<long>(times.size());
        if (!finished || game.StoredLevel() != level + 1) {
            state.SkipWithError("the bot's finger did not take the train to the finish line");
            break;
        }
        if (fastest.empty()) fastest = times;
        if (fastest.size() != times.size()) {
            state.SkipWithError("two plays of one script ran different frames");
            break;
        }
        double played = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            fastest[i] = std::min(fastest[i], times[i]);
            worstSeen = std::max(worstSeen, times[i]);
            played += times[i];
        }
        state.SetIterationTime(played);
    }
    if (fastest.empty()) return;
    std::vector<double> sorted = fastest;
    std::sort(sorted.begin(), sorted.end());
    constexpr double kMicroseconds = 1e6;
    state.counters["worst_us"] = sorted.back() * kMicroseconds;
    state.counters["median_us"] = sorted[sorted.size() / 2] * kMicroseconds;
    state.counters["worst_seen_us"] = worstSeen * kMicroseconds;
    state.counters["finish_frame_us"] = finishFrame * kMicroseconds;
    state.counters["frames"] = static_cast<double>(fastest.size());
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(runFrames);
}
// Levels 1 to 8 played in turn, each from its level load to its finish line by the bot's finger, with
// every event traced to a file through the simulator's own trace writer. Reading the content
// happens once in a simulator's life, so it is left out of the time and reported on its own.
void BM_SimulatedLevels(benchmark::State& state) {
    constexpr int kLevels = 8;
    const rv::ScratchProfile scratch(std::nullopt);
    const std::filesystem::path traceFile = scratch.Dir() / "trace.jsonl";
    double gameSeconds = 0, wallSeconds = 0, startUpSeconds = 0;
    long startUps = 0;
    for (auto _ : state) {
        double played = 0;
        for (int level = 1; level <= kLevels && !state.error_occurred(); ++level) {
            const rv::ScriptOptions script = BotScript(level);
            const auto startUp = std::chrono::steady_clock::now();
            Game game(level, script);
            startUpSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - startUp).count();
            ++startUps;
            std::FILE* out = std::fopen(traceFile.c_str(), "w");
            if (!out) throw std::runtime_error("cannot write the benchmark's trace file");
            rv::TraceWriter trace(game.GetRuntime(), out);
            rv::Trace::SetSink([&trace](nlohmann::json&& event) { trace.Write(std::move(event)); });
            const auto start = std::chrono::steady_clock::now();
            game.Load();
            while (game.FrameNumber() < script.frames && trace.Outcome() != "finished") {
                trace.SetFrame(game.FrameNumber());
                game.Step();
            }
            played += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            rv::Trace::SetSink(nullptr);
            gameSeconds += static_cast<double>(game.FrameNumber()) * kFrame;
            if (!trace.Finish("{}") || trace.Outcome() != "finished")
                state.SkipWithError("the bot's finger did not take the train to a finish line");
        }
        wallSeconds += played;
        state.SetIterationTime(played);
    }
    state.counters["times_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["start_up_ms"] = startUps ? startUpSeconds / static_cast<double>(startUps) * 1e3 : 0;
}
BENCHMARK(BM_SimulatedLevels)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PlayedLevelWorstFrame)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Arg(29)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
