#include "app/desktop/DesktopGame.h"

#include <sys/resource.h>

#include <cstdio>
#include <future>
#include <iostream>
#include <memory>
#include <optional>

#include "app/audio/OpenAlBackend.h"
#include "app/common/GameSession.h"
#include "app/common/ReplaySession.h"
#include "app/common/ScratchProfile.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/FrameTimes.h"
#include "app/desktop/GameWindow.h"
#include "app/desktop/HeapWarmUp.h"
#include "app/desktop/Screenshot.h"
#include "app/render/DrawingHandOff.h"
#include "app/render/ProgramCache.h"
#include "app/screen/GameOnScreen.h"
#include "app/screen/LogPrinter.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "game/content/GameContent.h"
#include "platform/Platform.h"
#include "platform/ScriptedAdService.h"

namespace rv {

namespace {
constexpr int kDefaultFrameRate = 60;
constexpr double kIconifiedWaitSeconds = 0.25;
constexpr int kContentError = 3;
constexpr int kBadTap = 2;
// The glyphs made ahead: every printable ASCII character, which the game's texts are written in.
// Made on a few threads, they all take less time than the window takes to open, and a glyph left
// unused costs only its bitmap.
constexpr int kGlyphThreads = 3;
constexpr std::string_view kFirstScreenLetters =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// The desktop's own services; --ads none puts in an ad service that never has an ad.
GameSession::Services LocalServices(bool houseAds) {
    GameSession::Services services;
    services.forms = GameSession::Services::Forms::Local;
    if (houseAds) return services;
    ScriptedAdService::Options none;
    none.rewardedAvailable = false;
    none.interstitialAvailable = false;
    services.ads = std::make_unique<ScriptedAdService>(none);
    return services;
}

// How the desktop's services answer, as a recording keeps it: the house ads, or none at all;
// a desktop has no vibrator.
ReplayRecording::Services RecordedServices(bool houseAds) {
    ReplayRecording::Services services;
    services.houseAds = houseAds;
    services.rewardedAvailable = services.interstitialAvailable = houseAds;
    services.vibrator = false;
    return services;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
}  // namespace

int DesktopGame::Run() {
    // Written while the driver loads, so that its buffers come from memory already in place.
    HeapWarmUp heapWarmUp(HeapWarmUp::ForWindow(options_.window));
    ReplaySession replay(options_.replay);
    if (auto refused = replay.Open(options_.script)) {
        std::cerr << "railvex: " << *refused << "\n";
        return ReplaySession::kRefused;
    }
    LogPrinter printer;
    GameSession game(options_.script);

    // A replay never touches the player's own progress.
    std::optional<ScratchProfile> scratch;
    if (replay.Replaying()) scratch.emplace(std::nullopt);
    GameSession::StartUp startUp;
    startUp.profileDir = scratch               ? scratch->Dir()
                         : options_.profileDir ? std::filesystem::path(*options_.profileDir)
                                               : Preferences::DefaultProfileDir();
    startUp.prepareProfile = [this, &replay](Preferences& prefs) {
        replay.PrepareProfile(prefs, nullptr, "railvex", options_.script, RecordedServices(options_.houseAds));
    };
    startUp.services = LocalServices(options_.houseAds);
    replay.InstallServices(startUp.services);
    startUp.watchLevels = options_.watchLevels;
    // A recording ends with the digest of the run's events, which a replay checks. The sink goes
    // before the session and the replay it reaches, whichever way this returns.
    struct SinkRemover {
        ~SinkRemover() { Trace::SetSink(nullptr); }
    } sinkRemover;
    if (replay.Recording() || replay.Replaying())
        Trace::SetSink([&replay, &game](nlohmann::json&& event) {
            replay.Observe(event, game.FrameNumber(), game.GetRuntime().Time().time);
        });

    // Opening the window is the longest part of start-up (the GL driver loaded and relocated,
    // the display's configurations matched) and must happen on this thread, while the game's
    // start needs no window: it runs on another thread meanwhile, up to the first scene loaded.
    // Until the result is taken nothing here touches the game, the start-up or the replay, and a
    // window that fails to open waits for it (the future's end) before the error leaves.
    // A replay opens the window at the size it was recorded at, so its taps land where they did.
    const auto& screens = replay.Loaded().screens;
    const glm::ivec2 windowSize =
        !screens.empty() && screens.front().frame == 0 ? glm::ivec2(screens.front().size) : options_.window;
    std::future<Prepared> prepared = std::async(std::launch::async, [this, &game, &startUp, &replay] {
        Prepared ready = Prepare(startUp, replay);
        if (ready.exitCode == 0) StartGame(game, std::move(startUp), ready);
        marks_.gameStarted = Clock::now();
        return ready;
    });
    GameWindow window(windowSize, "Railvex", options_.benchmarkFrames == 0, options_.context);
    marks_.windowOpen = Clock::now();
    Prepared ready = prepared.get();
    if (ready.exitCode != 0) {
        std::cerr << "railvex: " << ready.problem << "\n";
        return ready.exitCode;
    }
    // The programs linked from last time's binaries where the driver gives them out: no
    // compiling on the way to the first frame.
    ProgramCache programs(ProgramCache::DefaultDir());
    GameOnScreen screen(game, options_.script.Scripted() || replay.Replaying(), std::move(*ready.glyphs));
    marks_.rendererMade = Clock::now();
    // Mesa's software renderer then fills the nearest meshes' pixels while this thread bins the rest.
    screen.Renderer().Scene().handOff = DrawingHandOff::ForRenderer(window.Renderer());
    replay.Attach(game);
    int exitCode = Loop(window, game, screen, replay);
    if (auto failed = replay.Finish(game.FrameNumber(), game.GetRuntime().Time().time)) {
        std::cerr << "railvex: " << failed->message << "\n";
        if (exitCode == 0) exitCode = failed->exitCode;
    }
    return exitCode;
}

// The sound device, the content's check against a recording, the content itself (the sounds
// synthesised) and the glyphs of the text a first screen shows. The sound device (which waits on
// the sound server) and the glyphs (shared out between threads) are made on threads of their
// own while the content is read.
DesktopGame::Prepared DesktopGame::Prepare(GameSession::StartUp& startUp, ReplaySession& replay) const {
    std::future<std::unique_ptr<AudioBackend>> audio = std::async(std::launch::async, OpenAlBackend::OpenDefault);
    if (auto missing = GameSession::FindContent(startUp)) return {kContentError, *missing, std::nullopt};
    std::future<GlyphSdfs> glyphs =
        std::async(std::launch::async, [font = *startUp.contentDir / GameContent::kFontFile] {
            GlyphSdfs made = FontAtlas::MakeGlyphs(font);
            made.MakeAhead(kFirstScreenLetters, kGlyphThreads);
            return made;
        });
    if (auto refused = replay.CheckContent(startUp)) return {ReplaySession::kRefused, *refused, std::nullopt};
    if (auto error = GameSession::ReadContent(startUp)) return {kContentError, *error, std::nullopt};
    Prepared ready;
    ready.glyphs.emplace(glyphs.get());
    startUp.audio = audio.get();
    return ready;
}

// The game's start, its first scene loaded, and the check that the script's taps name widgets
// of the game.
void DesktopGame::StartGame(GameSession& game, GameSession::StartUp startUp, Prepared& ready) {
    if (auto error = game.Start(std::move(startUp)))
        ready = {kContentError, *error, std::nullopt};
    else if (auto badTap = game.CheckScriptedTaps())
        ready = {kBadTap, *badTap, std::nullopt};
}

int DesktopGame::Loop(GameWindow& window, GameSession& game, GameOnScreen& screen, ReplaySession& replay) {
    Runtime& runtime = game.GetRuntime();
    const bool benchmark = options_.benchmarkFrames > 0;
    const std::optional<long> lastFrame =
        replay.Replaying() ? std::optional<long>(replay.Loaded().frames - 1) : options_.LastFrame();
    int exitCode = 0;
    FramePacer pacer;
    BenchmarkTimes times(size_t(options_.benchmarkFrames));
    std::optional<double> firstFrameMs;
    while (!window.ShouldClose()) {
        window.PollEvents();
        screen.SetShown(!window.Iconified());
        if (window.Iconified()) {  // nothing is seen, so nothing moves on
            window.WaitEvents(kIconifiedWaitSeconds);
            pacer.Restart();
            continue;
        }
        const int frameRate = runtime.Time().targetFrameRate > 0 ? runtime.Time().targetFrameRate : kDefaultFrameRate;
        const auto frameStart = Clock::now();
        const double realDelta = pacer.BeginFrame(frameRate);
        const long frame = game.FrameNumber();
        const double delta = replay.Seconds(frame, options_.FixedStep() ? GameSession::kFixedFrame : realDelta);

        const glm::ivec2 framebuffer = window.FramebufferSize();
        const bool held = window.TakeFingerHeld();
        screen.BeginFrame(framebuffer, held, window.PointerPixels());
        game.Frame(delta);
        if (!TakeScreenshots(frame, framebuffer)) exitCode = 1;
        const auto swapStart = Clock::now();
        window.SwapBuffers();
        const auto swapEnd = Clock::now();

        if (!firstFrameMs) firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        if (benchmark) {
            times.frames.Add(std::chrono::duration<double>(Clock::now() - frameStart).count());
            times.beforeSwap.Add(std::chrono::duration<double>(swapStart - frameStart).count());
            times.swap.Add(std::chrono::duration<double>(swapEnd - swapStart).count());
        }
        if (lastFrame && frame >= *lastFrame) break;
        if (replay.Replaying())
            pacer.WaitForNextFrame(delta);  // the recorded frame lengths, on the wall clock
        else if (!benchmark)
            pacer.WaitForNextFrame(frameRate);
    }
    if (benchmark) PrintBenchmark(times, firstFrameMs.value_or(0), window);
    return exitCode;
}

bool DesktopGame::TakeScreenshots(long frame, glm::ivec2 framebuffer) const {
    bool written = true;
    for (const DesktopOptions::Screenshot& shot : options_.screenshots)
        if (shot.frame == frame && !WriteScreenshot(shot.file, framebuffer)) {
            std::cerr << "railvex: cannot write the screenshot " << shot.file << " (does its folder exist?)\n";
            written = false;
        }
    return written;
}

void DesktopGame::PrintBenchmark(const BenchmarkTimes& times, double firstFrameMs, const GameWindow& window) const {
    std::printf("railvex benchmark: drawn by %s, presented through %s\n", window.Renderer().c_str(),
                window.ContextApi());
    std::printf("railvex benchmark: %s\n", times.frames.Summary().c_str());
    const auto sinceStart = [this](Clock::time_point mark) {
        return std::chrono::duration<double, std::milli>(mark - started_).count();
    };
    std::printf(
        "railvex benchmark: start-up: game started %.0f ms, window open %.0f ms, renderer made %.0f ms after start\n",
        sinceStart(marks_.gameStarted), sinceStart(marks_.windowOpen), sinceStart(marks_.rendererMade));
    std::printf(
        "railvex benchmark: up to the swap median %.2f ms (the game and its draw calls), the swap median %.2f ms "
        "(the driver finishing the frame and presenting it)\n",
        times.beforeSwap.MedianMs(), times.swap.MedianMs());
    std::printf("railvex benchmark: first frame drawn %.0f ms after start, peak resident memory %.1f MB\n",
                firstFrameMs, PeakResidentMegabytes());
}

}  // namespace rv
