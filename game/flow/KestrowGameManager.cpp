#include "game/flow/KestrowGameManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/RunScreens.h"
#include "game/progress/StorageManager.h"
#include "platform/Platform.h"

namespace rv {

void KestrowGameManager::Awake() {
    // The reloaded scene brings its own copy, which removes itself here; the one from the first
    // load carries the counters through the load. Either copy still wakes the social SDK.
    RegisterInstance();
    ActivateOrInitSocial();
}

void KestrowGameManager::ActivateOrInitSocial() {
    SocialService& social = Platform::Social();
    if (social.IsInitialised()) {
        social.ActivateApp();
        return;
    }
    // The SDK keeps its callbacks for the life of the process, longer than any one copy of this
    // component: they reach whichever manager is alive when they come.
    Ref<KestrowGameManager> self = this;
    auto live = [self] { return self ? self : Instance; };
    social.Initialise(
        [live] {
            if (auto m = live()) m->InitCallback();
        },
        [live](bool isGameShown) {
            if (auto m = live()) m->OnHideGame(isGameShown);
        });
}

void KestrowGameManager::Start() {
    // A duplicate is only removed at the end of the frame; it must not bring anything up again.
    if (!IsInstance()) return;
    Time::SetTargetFrameRate(kTargetFrameRate);
    Platform::Analytics().Initialise();
    Platform::Ads().Initialise();
    StartSequence(ShowBannerAd());
    StartSequence(CreatePushNotification());
}

Sequence KestrowGameManager::ShowBannerAd() {
    Platform::Ads().ShowBanner(BannerPosition::Bottom, BannerType::SmartBanner);
    co_await NextFrame{};
}

// Kept as the scene's hook for local notifications; this game schedules none.
Sequence KestrowGameManager::CreatePushNotification() { co_await NextFrame{}; }

void KestrowGameManager::StartGame() {
    Trace::Emit("game", "op", "StartGame");
    RunScreens::Instance->ShowInGameGUI();
    LevelGenerator::Instance->StartGame();
    round += 1;
    const int level = StorageManager::Instance->level();
    Platform::Analytics().SendProgressionEvent(ProgressionStatus::Start, "game", "level", std::to_string(level));
}

void KestrowGameManager::Reload() { GetRuntime().LoadScene(GetRuntime().ActiveSceneName()); }

void KestrowGameManager::InitCallback() {
    SocialService& social = Platform::Social();
    if (social.IsInitialised())
        social.ActivateApp();
    else
        Log::Warning("The social SDK failed to initialise");
}

void KestrowGameManager::OnHideGame(bool isGameShown) { Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace rv
