#include "app/desktop/DesktopGame.h"

#include <sys/resource.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "app/audio/OpenAlBackend.h"
#include "app/common/GameSession.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/FrameTimes.h"
#include "app/desktop/GameWindow.h"
#include "app/desktop/Screenshot.h"
#include "app/screen/GameOnScreen.h"
#include "app/screen/LogPrinter.h"
#include "engine/Runtime.h"
#include "platform/Platform.h"
#include "platform/ScriptedAdService.h"

namespace rv {

namespace {
constexpr int kDefaultFrameRate = 60;
constexpr double kIconifiedWaitSeconds = 0.25;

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

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
}  // namespace

int DesktopGame::Run() {
    GameWindow window(options_.window, "Railvex", options_.benchmarkFrames == 0);
    LogPrinter printer;
    GameSession game(options_.script);

    GameSession::StartUp startUp;
    startUp.profileDir =
        options_.profileDir ? std::filesystem::path(*options_.profileDir) : Preferences::DefaultProfileDir();
    startUp.services = LocalServices(options_.houseAds);
    startUp.audio = OpenAlBackend::OpenDefault();
    startUp.watchLevels = options_.watchLevels;
    if (auto error = game.Start(std::move(startUp))) {
        std::cerr << "railvex: " << *error << "\n";
        return 3;
    }
    if (auto badTap = game.CheckScriptedTaps()) {
        std::cerr << "railvex: " << *badTap << "\n";
        return 2;
    }
    GameOnScreen screen(game, options_.script.Scripted());
    return Loop(window, game, screen);
}

int DesktopGame::Loop(GameWindow& window, GameSession& game, GameOnScreen& screen) {
    Runtime& runtime = game.GetRuntime();
    const bool benchmark = options_.benchmarkFrames > 0;
    const std::optional<long> lastFrame = options_.LastFrame();
    int exitCode = 0;
    FramePacer pacer;
    FrameTimes times(size_t(options_.benchmarkFrames));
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
        const double delta = options_.FixedStep() ? GameSession::kFixedFrame : realDelta;
        const long frame = game.FrameNumber();

        const glm::ivec2 framebuffer = window.FramebufferSize();
        const bool held = window.TakeFingerHeld();
        screen.BeginFrame(framebuffer, held, window.PointerPixels());
        game.Frame(delta);
        if (!TakeScreenshots(frame, framebuffer)) exitCode = 1;
        window.SwapBuffers();

        if (!firstFrameMs) firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        if (benchmark) times.Add(std::chrono::duration<double>(Clock::now() - frameStart).count());
        if (lastFrame && frame >= *lastFrame) break;
        if (!benchmark) pacer.WaitForNextFrame(frameRate);
    }
    if (benchmark) PrintBenchmark(times, firstFrameMs.value_or(0));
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

void DesktopGame::PrintBenchmark(const FrameTimes& times, double firstFrameMs) const {
    std::printf("railvex benchmark: %s\n", times.Summary().c_str());
    std::printf("railvex benchmark: first frame drawn %.0f ms after start, peak resident memory %.1f MB\n",
                firstFrameMs, PeakResidentMegabytes());
}

}  // namespace rv
