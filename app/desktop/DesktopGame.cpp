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
#include "app/desktop/HouseAdPanels.h"
#include "app/desktop/Screenshot.h"
#include "app/render/FrameRenderer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/content/GameContent.h"
#include "platform/HouseAdService.h"
#include "platform/Platform.h"
#include "platform/ScriptedAdService.h"

namespace rv {

namespace {
constexpr int kDefaultFrameRate = 60;
constexpr double kIconifiedWaitSeconds = 0.25;

// Warnings and errors of the game's log go to the terminal; plain messages stay quiet.
class LogPrinter {
public:
    LogPrinter() {
        id_ = Log::Subscribe([](LogType type, const std::string& message) {
            if (type == LogType::Log) return;
            std::fprintf(stderr, "railvex: %s: %s\n", LogTypeName(type), message.c_str());
        });
    }
    ~LogPrinter() { Log::Unsubscribe(id_); }

private:
    int id_ = 0;
};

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

struct DesktopGame::RunParts {
    GameWindow& window;
    GameSession& game;
    std::optional<HouseAdPanels>& adPanels;
    glm::ivec2 framebuffer{0};
};

int DesktopGame::Run() {
    GameWindow window(options_.window, "Railvex", options_.benchmarkFrames == 0);
    LogPrinter printer;
    GameSession game(options_.script);

    GameSession::StartUp startUp;
    startUp.profileDir =
        options_.profileDir ? std::filesystem::path(*options_.profileDir) : Preferences::DefaultProfileDir();
    startUp.services = LocalServices(options_.houseAds);
    startUp.audio = OpenAlBackend::OpenDefault();
    if (auto error = game.Start(std::move(startUp))) {
        std::cerr << "railvex: " << *error << "\n";
        return 3;
    }
    if (auto badTap = game.CheckScriptedTaps()) {
        std::cerr << "railvex: " << *badTap << "\n";
        return 2;
    }
    FrameRenderer renderer(GameContent::Loaded().dir / GameContent::kFontFile);
    std::optional<HouseAdPanels> adPanels;
    if (auto* houseAds = dynamic_cast<HouseAdService*>(&Platform::Ads())) adPanels.emplace(*houseAds);

    RunParts parts{window, game, adPanels, window.FramebufferSize()};
    Runtime& runtime = game.GetRuntime();
    runtime.SetDrawCallback([&] {
        renderer.Begin(runtime, parts.framebuffer);
        if (adPanels) adPanels->Draw(renderer.Ui(), renderer.Text(), runtime.GetUi(), runtime.Time().unscaledTime);
        renderer.End();
    });
    return Loop(parts);
}

int DesktopGame::Loop(RunParts& parts) {
    GameWindow& window = parts.window;
    Runtime& runtime = parts.game.GetRuntime();
    const bool benchmark = options_.benchmarkFrames > 0;
    const std::optional<long> lastFrame = options_.LastFrame();
    int exitCode = 0;
    FramePacer pacer;
    FrameTimes times(size_t(options_.benchmarkFrames));
    std::optional<double> firstFrameMs;
    while (!window.ShouldClose()) {
        window.PollEvents();
        if (window.Iconified()) {  // nothing is seen, so nothing moves on
            window.WaitEvents(kIconifiedWaitSeconds);
            pacer.Restart();
            continue;
        }
        const int frameRate = runtime.Time().targetFrameRate > 0 ? runtime.Time().targetFrameRate : kDefaultFrameRate;
        const auto frameStart = Clock::now();
        const double realDelta = pacer.BeginFrame(frameRate);
        const double delta = options_.FixedStep() ? GameSession::kFixedFrame : realDelta;
        const long frame = parts.game.FrameNumber();

        parts.framebuffer = window.FramebufferSize();
        runtime.GetUi().SetScreenSize(glm::vec2(parts.framebuffer));
        FeedFinger(parts);
        parts.game.Frame(delta);
        if (!TakeScreenshots(frame, parts.framebuffer)) exitCode = 1;
        window.SwapBuffers();

        if (!firstFrameMs) firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        if (benchmark) times.Add(std::chrono::duration<double>(Clock::now() - frameStart).count());
        if (lastFrame && frame >= *lastFrame) break;
        if (!benchmark) pacer.WaitForNextFrame(frameRate);
    }
    if (benchmark) PrintBenchmark(times, firstFrameMs.value_or(0));
    return exitCode;
}

// A script drives the finger by itself (the session feeds it), so the real one stays out of a
// scripted run; in play, an ad on screen has the finger before the game.
void DesktopGame::FeedFinger(RunParts& parts) const {
    const bool realHeld = parts.window.TakeFingerHeld();
    if (options_.script.Scripted()) return;
    UiInput& ui = parts.game.GetRuntime().GetUi();
    const glm::vec2 pointer = ui.ScreenToCanvas(parts.window.PointerPixels());
    const bool takenByAd = parts.adPanels && parts.adPanels->TakeFinger(realHeld, pointer);
    parts.game.GetRuntime().GetInput().Feed(realHeld && !takenByAd, pointer);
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
