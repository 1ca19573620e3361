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
#include "game/content/GameContent.h"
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

struct DesktopGame::Session {
    GameWindow& window;
    Runtime& runtime;
    std::optional<HouseAdPanels>& adPanels;
    glm::ivec2 framebuffer{0};
};

int DesktopGame::Run() {
    GameWindow window(options_.window, "Railvex", options_.benchmarkFrames == 0);
    LogPrinter printer;
    Runtime runtime;
    const std::filesystem::path profile =
        options_.profileDir ? std::filesystem::path(*options_.profileDir) : Preferences::DefaultProfileDir();
    runtime.Prefs().Open(profile);
    Random::InitState(options_.script.seed);
    InstallServices(profile, options_.houseAds);
    runtime.SetAudioBackend(OpenAlBackend::OpenDefault());

    FrameRenderer renderer(GameContent::DefaultContentDir() / kFontFile);
    std::optional<HouseAdPanels> adPanels;
    if (auto* houseAds = dynamic_cast<HouseAdService*>(&Platform::Ads())) adPanels.emplace(*houseAds);

    if (auto error = GameBoot::LoadGame(runtime, options_.script)) {
        std::cerr << "railvex: " << *error << "\n";
        return 3;
    }
    Session session{window, runtime, adPanels, window.FramebufferSize()};
    runtime.SetDrawCallback([&] {
        renderer.Begin(runtime, session.framebuffer);
        if (adPanels) adPanels->Draw(renderer.Ui(), renderer.Text(), runtime.GetUi(), runtime.Time().unscaledTime);
        renderer.End();
    });
    return Loop(session);
}

int DesktopGame::Loop(Session& session) {
    GameWindow& window = session.window;
    Runtime& runtime = session.runtime;
    const bool benchmark = options_.benchmarkFrames > 0;
    const std::optional<long> lastFrame = options_.LastFrame();
    long frame = 0;
    GameBoot::PlayScriptedTaps(runtime, options_.script, frame);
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
        const double delta = options_.FixedStep() ? kFixedFrame : realDelta;

        session.framebuffer = window.FramebufferSize();
        runtime.GetUi().SetScreenSize(glm::vec2(session.framebuffer));
        FeedFinger(session, frame);
        runtime.Step(delta);
        Platform::Poll(delta);
        if (!TakeScreenshots(frame, session.framebuffer)) exitCode = 1;
        window.SwapBuffers();

        if (!firstFrameMs) firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        if (benchmark) times.Add(std::chrono::duration<double>(Clock::now() - frameStart).count());
        if (lastFrame && frame >= *lastFrame) break;
        ++frame;
        if (!benchmark) pacer.WaitForNextFrame(frameRate);
    }
    if (benchmark) PrintBenchmark(times, firstFrameMs.value_or(0));
    return exitCode;
}

// A script drives the finger by itself, so the real one stays out of a scripted run; in play,
// an ad on screen has the finger before the game.
void DesktopGame::FeedFinger(Session& session, long frame) const {
    const bool realHeld = session.window.TakeFingerHeld();
    Input& input = session.runtime.GetInput();
    if (options_.script.Scripted()) {
        input.FeedHeld(options_.script.HeldAt(frame));
        return;
    }
    const glm::vec2 pointer = session.runtime.GetUi().ScreenToCanvas(session.window.PointerPixels());
    const bool takenByAd = session.adPanels && session.adPanels->TakeFinger(realHeld, pointer);
    input.Feed(realHeld && !takenByAd, pointer);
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
