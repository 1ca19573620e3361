#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>

#include "app/audio/OpenAlBackend.h"
#include "app/web/ConsoleLinesForm.h"
#include "app/web/WebUrlService.h"
#include "app/web/WebVibrationService.h"
#include "platform/HouseAdService.h"

// The page's side (WebPrelude.js): the profile copied to IndexedDB, and what the page shows a
// test or a benchmark about the frames drawn.
EM_JS(void, CopyProfileToBrowserStorage, (), { railvexPage.copyProfile(); });
EM_JS(void, ReportFrameDrawn, (long frame), { railvexPage.frameDrawn(frame); });
EM_JS(void, ReportStopped, (long frame), { railvexPage.stopped(frame); });

namespace rv {

namespace {
// The house ads of the desktop, and the browser's own vibration, links and console.
GameSession::Services PageServices() {
    GameSession::Services services;
    services.ads = std::make_unique<HouseAdService>();
    services.vibration = std::make_unique<WebVibrationService>();
    services.analytics = std::make_unique<ConsoleAnalyticsService>();
    services.social = std::make_unique<ConsoleSocialService>();
    services.urls = std::make_unique<WebUrlService>();
    return services;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* screen) {
    static_cast<GameOnScreen*>(screen)->SetShown(!event->hidden);
    return EM_FALSE;
}
}  // namespace

std::optional<std::string> WebGame::Start() {
    GameSession::StartUp startUp;
    startUp.profileDir = options_.profileDir;
    startUp.services = PageServices();
    startUp.audio = OpenAlBackend::OpenDefault();
    if (auto error = game_.Start(std::move(startUp))) return error;
    if (auto badTap = game_.CheckScriptedTaps()) return badTap;
    screen_ = std::make_unique<GameOnScreen>(game_, options_.script.Scripted());
    emscripten_set_visibilitychange_callback(screen_.get(), EM_FALSE, OnVisibility);
    lastFrameMs_ = emscripten_get_now();
    emscripten_set_main_loop_arg(FrameCallback, this, 0, EM_FALSE);
    return std::nullopt;
}

void WebGame::FrameCallback(void* self) { static_cast<WebGame*>(self)->Frame(); }

void WebGame::Frame() {
    const double nowMs = emscripten_get_now();
    const double realDelta = (nowMs - lastFrameMs_) / 1000.0;
    lastFrameMs_ = nowMs;
    if (canvas_.Hidden()) return;  // nothing is seen, so nothing moves on

    const ScriptOptions& script = options_.script;
    const long frame = game_.FrameNumber();
    const bool held = canvas_.TakeFingerHeld();
    screen_->BeginFrame(canvas_.FollowPageSize(), held, canvas_.PointerPixels());
    game_.Frame(script.Scripted() ? GameSession::kFixedFrame : realDelta);
    ReportFrameDrawn(frame);

    const unsigned saves = game_.GetRuntime().Prefs().SavesWritten();
    if (saves != savesCopied_) {
        savesCopied_ = saves;
        CopyProfileToBrowserStorage();
    }
    if (script.Scripted() && frame >= script.frames - 1) Stop(frame);
}

// The last frame of a script stays on screen, where a test takes its picture.
void WebGame::Stop(long lastFrame) {
    emscripten_cancel_main_loop();
    ReportStopped(lastFrame);
}

}  // namespace rv
