#include "app/common/GameSession.h"

#include <set>

#include "app/common/ContentFolder.h"
#include "app/common/ReplayPlayer.h"
#include "app/common/ReplayRecorder.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/content/GameContent.h"
#include "game/feedback/MyLog.h"
#include "game/flow/SceneManager1.h"
#include "game/scenes/GameLoader.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/TemplateBrowserScene.h"
#include "platform/HouseAdService.h"
#include "platform/Platform.h"

namespace rv {

namespace {
void Install(GameSession::Services services, const std::filesystem::path& profileDir) {
    if (services.forms == GameSession::Services::Forms::Local)
        Platform::InstallLocalForms(profileDir);
    else
        Platform::InstallScriptedForms();
    if (services.ads) Platform::SetAds(std::move(services.ads));
    if (services.vibration) Platform::SetVibration(std::move(services.vibration));
    if (services.analytics) Platform::SetAnalytics(std::move(services.analytics));
    if (services.social) Platform::SetSocial(std::move(services.social));
    if (services.urls) Platform::SetUrls(std::move(services.urls));
}
}  // namespace

std::optional<std::string> GameSession::FindContent(StartUp& startUp) {
    if (startUp.contentDir) return std::nullopt;
    const ContentFolder found = ContentFolder::OfThisProgram();
    if (!found.Found()) return found.Problem();
    startUp.contentDir = found.Path();
    return std::nullopt;
}

std::optional<std::string> GameSession::ReadContent(StartUp& startUp) {
    if (auto missing = FindContent(startUp)) return missing;
    if (auto error = GameContent::Read(*startUp.contentDir)) return error;
    startUp.contentRead = true;
    return std::nullopt;
}

std::optional<std::string> GameSession::Start(StartUp startUp) {
    runtime_.Prefs().Open(startUp.profileDir);
    // A finish or a purchase saves; the disk's sync must not hold up that frame.
    runtime_.Prefs().SaveInBackground();
    if (startUp.prepareProfile) startUp.prepareProfile(runtime_.Prefs());
    Random::InitState(script_.seed);
    Install(std::move(startUp.services), startUp.profileDir);
    if (startUp.audio) runtime_.SetAudioBackend(std::move(startUp.audio));

    if (!startUp.contentRead)
        if (auto error = ReadContent(startUp)) return error;
    GameLoader::Register(GameContent::Loaded());
    if (!runtime_.LoadSceneNow(SceneName())) return std::string("the scene '") + SceneName() + "' could not be loaded";
    if (script_.showLog) MyLog::ShowOnScreen();
    PlayScriptedTaps();
    if (startUp.watchLevels) return WatchLevels(*startUp.contentDir);
    return std::nullopt;
}

std::optional<std::string> GameSession::CheckScriptedTaps() const {
    if (script_.taps.empty()) return std::nullopt;
    std::set<std::string> names = {SceneManager1::kPrevText, SceneManager1::kNextText};
    std::vector<Button*> buttons;
    for (const auto& object : runtime_.Objects()) {
        buttons.clear();
        object->GetComponents(buttons);
        for (const Button* button : buttons) names.insert(button->handlerName);
    }
    for (const ScriptOptions::Tap& tap : script_.taps)
        if (!names.count(tap.handlerName))
            return "--tap " + std::to_string(tap.frame) + ":" + tap.handlerName + " names no button of the game";
    return std::nullopt;
}

void GameSession::Frame(double realDeltaSeconds) {
    if (levelReloader_) RereadSavedLevels();
    FeedInput();
    if (recorder_) recorder_->Frame(frame_, realDeltaSeconds, runtime_);
    runtime_.Step(realDeltaSeconds);
    Platform::Poll(realDeltaSeconds);
    ++frame_;
}

std::optional<std::string> GameSession::WatchLevels(const std::filesystem::path& contentDir) {
    levelsFolder_.emplace(contentDir / "levels");
    if (!levelsFolder_->Watching()) return "--watch: " + levelsFolder_->Problem();
    levelReloader_.emplace();
    return std::nullopt;
}

// One read call that finds nothing when no file was saved, so watching costs play nothing.
void GameSession::RereadSavedLevels() {
    if (!levelsFolder_->Watching()) return;
    levelReloader_->Reread(levelsFolder_->TakeSaved());
    if (!levelsFolder_->Watching()) Log::Warning(levelsFolder_->Problem() + " (restart the game with --watch)");
}

// A replay or a script drives the finger by itself; otherwise the front end has fed the real one.
// The house ad's close button is tapped on its panel, outside the game, before the frame: a
// recording keeps the tap and a replay taps it again at the same frame.
void GameSession::FeedInput() {
    // Only a replay and a recording deal with the house ad: a script's frame asks nothing of it.
    const auto houseAds = [] { return dynamic_cast<HouseAdService*>(&Platform::Ads()); };
    if (player_) {
        player_->Feed(frame_, runtime_);
        if (HouseAdService* ads = houseAds(); ads && player_->ClosesAdAt(frame_)) ads->Close();
    } else if (script_.Scripted()) {
        runtime_.GetInput().FeedHeld(script_.HeldAt(frame_));
    }
    if (recorder_)
        if (HouseAdService* ads = houseAds(); ads && ads->CloseRequested()) recorder_->AdClosed(frame_);
}

void GameSession::Reload() { runtime_.LoadSceneNow(SceneName()); }

const char* GameSession::SceneName() const { return script_.browse ? TemplateBrowserScene::kName : GameScene::kName; }

// At each frame's input phase the taps of that frame hit the buttons they name through the same
// hit test a finger uses, and each is traced. A name that no widget's handler has is tried as the
// text of a button of the immediate-mode pass (the template browser's "PREV" and "NEXT").
void GameSession::PlayScriptedTaps() {
    runtime_.SetInputHandler([this] {
        if (player_)
            player_->TapsAt(frame_, tapsOfFrame_);
        else
            script_.TapsAt(frame_, tapsOfFrame_);
        for (const ScriptOptions::Tap* tap : tapsOfFrame_) {
            if (recorder_) recorder_->Tap(frame_, tap->handlerName);
            const bool hit = runtime_.GetUi().TapButtonByName(tap->handlerName) ||
                             runtime_.GetGui().TapButtonByText(tap->handlerName);
            if (Trace::Enabled()) Trace::Emit({{"ev", "tap"}, {"name", tap->handlerName}, {"hit", hit}});
        }
    });
}

}  // namespace rv
