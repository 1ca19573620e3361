#include "app/desktop/DesktopGame.h"

#include <sys/resource.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "app/audio/OpenAlBackend.h"
#include "app/common/GameBoot.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/FrameTimes.h"
#include "app/desktop/GameWindow.h"
#include "app/desktop/HouseAdPanels.h"
#include "app/desktop/Screenshot.h"
#include "app/render/FrameRenderer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "game/scenes/GameContent.h"
#include "platform/HouseAdService.h"
#include "platform/Platform.h"
#include "platform/ScriptedAdService.h"

namespace rv {

namespace {
constexpr double kFixedFrame = 1.0 / 60;
constexpr int kDefaultFrameRate = 60;
constexpr double kIconifiedWaitSeconds = 0.25;
constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";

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

void InstallServices(const std::filesystem::path& profile, bool houseAds) {
    Platform::InstallLocalForms(profile);
    if (houseAds) return;
    ScriptedAdService::Options none;
    none.rewardedAvailable = false;
    none.interstitialAvailable = false;
    Platform::SetAds(std::make_unique<ScriptedAdService>(none));
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
}  // namespace

int DesktopGame::Run() {
    const bool benchmark = options_.benchmarkFrames > 0;
    GameWindow window(options_.window, "Railvex", !benchmark);
    LogPrinter printer;
    Runtime runtime;
    const std::filesystem::path profile = options_.profileDir ? std::filesystem::path(*options_.profileDir) : Preferences::DefaultProfileDir();
    runtime.Prefs().Open(profile);
    Random::InitState(options_.script.seed);
    InstallServices(profile, options_.houseAds);
    runtime.SetAudioBackend(OpenAlBackend::OpenDefault());

    FrameRenderer renderer(GameContent::DefaultContentDir() / kFontFile);
    auto* houseAds = dynamic_cast<HouseAdService*>(&Platform::Ads());
    std::optional<HouseAdPanels> adPanels;
    if (houseAds) adPanels.emplace(*houseAds);

    if (auto error = GameBoot::LoadGame(runtime)) {
        std::cerr << "railvex: " << *error << "\n";
        return 3;
    }
    long frame = 0;
    GameBoot::PlayScriptedTaps(runtime, options_.script, frame);
    glm::ivec2 framebuffer = window.FramebufferSize();
    runtime.SetDrawCallback([&] {
        renderer.Begin(runtime, framebuffer);
        if (adPanels) adPanels->Draw(renderer.Ui(), renderer.Text(), runtime.GetUi(), runtime.Time().unscaledTime);
        renderer.End();
    });

    int exitCode = 0;
    FramePacer pacer;
    FrameTimes times(size_t(options_.benchmarkFrames));
    std::optional<double> firstFrameMs;
    const std::optional<long> lastFrame = options_.LastFrame();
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
        const double delta = options_.FixedStep() ? kFixedFrame : realDelta;

        framebuffer = window.FramebufferSize();
        runtime.GetUi().SetScreenSize(glm::vec2(framebuffer));
        // A script drives the finger by itself; the real one stays out of a scripted run.
        const bool realHeld = window.TakeFingerHeld();
        Input& input = runtime.GetInput();
        if (options_.script.Scripted()) {
            input.FeedHeld(options_.script.HeldAt(frame));
        } else {
            const glm::vec2 pointer = runtime.GetUi().ScreenToCanvas(window.PointerPixels());
            const bool takenByAd = adPanels && adPanels->TakeFinger(realHeld, pointer);
            input.Feed(realHeld && !takenByAd, pointer);
        }

        runtime.Step(delta);
        Platform::Poll(delta);
        for (const DesktopOptions::Screenshot& shot : options_.screenshots)
            if (shot.frame == frame && !WriteScreenshot(shot.file, framebuffer)) {
                std::cerr << "railvex: cannot write the screenshot " << shot.file << "\n";
                exitCode = 1;
            }
        window.SwapBuffers();

        const double frameSeconds = std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (!firstFrameMs) firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        if (benchmark) times.Add(frameSeconds);
        if (lastFrame && frame >= *lastFrame) break;
        ++frame;
        if (!benchmark) pacer.WaitForNextFrame(frameRate);
    }

    if (benchmark) {
        std::printf("railvex benchmark: %s\n", times.Summary().c_str());
        std::printf("railvex benchmark: first frame drawn %.0f ms after start, peak resident memory %.1f MB\n",
                    firstFrameMs.value_or(0), PeakResidentMegabytes());
    }
    return exitCode;
}

}  // namespace rv
