#include "game/screens/OneLastChanceGUI.h"

#include <cmath>
#include <string>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/feedback/SoundManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/TimeManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PanelSwitch.h"
#include "game/screens/PopupAnim.h"
#include "game/screens/RewardedVideo.h"
#include "game/train/Player.h"
#include "platform/Platform.h"

namespace rv {

void OneLastChanceGUI::Awake() { RegisterInstance(); }

// The frame after the offer was shown; the countdown has made its first step already.
void OneLastChanceGUI::Start() {
    const float completion = LevelGenerator::Instance->GetLevelCompletionStatus();
    if (percentageCompleted) percentageCompleted->text = CompletionLine(completion);
    StartSequence(ShowNoThanksButton());
}

std::string OneLastChanceGUI::CompletionLine(float completion) {
    return std::to_string(static_cast<long long>(std::trunc(completion * 100.0f))) + kCompletedSuffix;
}

void OneLastChanceGUI::StartOneLastChanceGUI() { StartSequence(LoseTime()); }

void OneLastChanceGUI::ShowTimer(int secondsLeft, float totalTime) {
    if (timerText) timerText->text = std::to_string(secondsLeft);
    if (timerProgress) timerProgress->fillAmount = secondsLeft > 0 ? float(secondsLeft) / totalTime : 0.0f;
    SoundManager::Instance->PlayCountDown();
}

Sequence OneLastChanceGUI::LoseTime() {
    const float totalTime = float(timeLeft);
    for (;;) {
        // Once continue is tapped the video decides; the countdown goes quiet.
        if (isContinueButtonClicked) co_return;
        if (timeLeft <= 0) {
            ShowTimer(0, totalTime);
            OnNoThanksButtonClick(false);
            co_return;
        }
        ShowTimer(timeLeft, totalTime);
        co_await WaitRealSeconds{1};
        --timeLeft;
    }
}

// Real time, like the countdown beside it: the game is paused while the offer is up.
Sequence OneLastChanceGUI::ShowNoThanksButton() {
    co_await WaitRealSeconds{delayForNoThanks};
    if (noThanksPopupAnim) noThanksPopupAnim->SetEnabled(true);
}

// Game time runs again from here, also while the video plays. Only the first tap counts: a
// second one would find the video already showing and end the run under it.
void OneLastChanceGUI::OnContinueButtonClick(bool) {
    if (isContinueButtonClicked || isRefused_) return;
    SoundManager::Click();
    isContinueButtonClicked = true;
    TimeManager::Instance->ResumeGame();
    AdService& ads = Platform::Ads();
    if (!ads.IsRewardedVideoAvailable()) {
        CrashRewardFail();
        return;
    }
    ShowRewardedVideoFor(*this);
}

void OneLastChanceGUI::CompleteMethod(bool completed, std::string) {
    if (completed)
        CrashRewardSuccessful();
    else
        CrashRewardFail();
}

void OneLastChanceGUI::CrashRewardSuccessful() {
    if (Player::Instance) Player::Instance->Revive();
    LevelGenerator::Instance->oneMoreChanceUsed = true;
    GUIManager::Instance->ShowInGameGUI();
    Close();
}

// No refusal sounds and no interstitial: the player asked to go on and could not.
void OneLastChanceGUI::CrashRewardFail() {
    GUIManager::Instance->ShowGameOverGUI();
    Close();
}

void OneLastChanceGUI::OnNoThanksButtonClick(bool isNoThanksButtonClicked) {
    // While the video is up its outcome decides, and one refusal is all the offer takes.
    if (isContinueButtonClicked || isRefused_) return;
    isRefused_ = true;
    SoundManager::Instance->PlayCrash();
    TimeManager::Instance->ResumeGame();
    StartSequence(ShowGameOverMenu(isNoThanksButtonClicked));
    // Gone from sight at once; the object stays active so the game-over sequence can finish.
    SwitchDrawingLayerOff();
}

void OneLastChanceGUI::SwitchDrawingLayerOff() {
    if (auto* layer = GetComponent<Canvas>()) layer->drawLayerEnabled = false;
}

Sequence OneLastChanceGUI::ShowGameOverMenu(bool isNoThanksButtonClicked) {
    GUIManager::Instance->ShowGameOverGUI();
    co_await WaitSeconds{kGameOverMenuDelay};
    if (isNoThanksButtonClicked) SoundManager::Instance->PlayGameOverMenu();
    if (Platform::Ads().IsInterstitialAvailable()) Platform::Ads().ShowInterstitial();
    Close();
}

// The offer hides itself, which also ends its countdown and delays.
void OneLastChanceGUI::Close() { PanelSwitch::Set(this, "OneLastChanceGUI", false); }

}  // namespace rv
