#include "game/screens/OneLastChanceGUI.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/feedback/SoundManager.h"
#include "game/flow/TimeManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PanelSwitch.h"
#include "platform/Platform.h"

namespace rv {

void OneLastChanceGUI::Awake() {
    if (!Instance) Instance = this;
}

void OneLastChanceGUI::StartOneLastChanceGUI() { StartSequence(LoseTime()); }

void OneLastChanceGUI::ShowTimer(int secondsLeft, float totalTime) {
    if (timerText) timerText->text = std::to_string(secondsLeft);
    if (timerProgress) timerProgress->fillAmount = secondsLeft > 0 ? float(secondsLeft) / totalTime : 0.0f;
    if (SoundManager::Instance) SoundManager::Instance->PlayCountDown();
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

void OneLastChanceGUI::OnNoThanksButtonClick(bool isNoThanksButtonClicked) {
    if (SoundManager::Instance) SoundManager::Instance->PlayCrash();
    if (TimeManager::Instance) TimeManager::Instance->ResumeGame();
    StartSequence(ShowGameOverMenu(isNoThanksButtonClicked));
    // Gone from sight at once; the object stays active so the game-over sequence can finish.
    SwitchDrawingLayerOff();
}

void OneLastChanceGUI::SwitchDrawingLayerOff() {
    if (auto* layer = GetComponent<Canvas>()) layer->drawLayerEnabled = false;
}

Sequence OneLastChanceGUI::ShowGameOverMenu(bool isNoThanksButtonClicked) {
    if (GUIManager::Instance) GUIManager::Instance->ShowGameOverGUI();
    co_await WaitSeconds{kGameOverMenuDelay};
    if (isNoThanksButtonClicked && SoundManager::Instance) SoundManager::Instance->PlayGameOverMenu();
    if (Platform::Ads().IsInterstitialAvailable()) Platform::Ads().ShowInterstitial();
    PanelSwitch::Set(this, "OneLastChanceGUI", false);
}

}  // namespace rv
