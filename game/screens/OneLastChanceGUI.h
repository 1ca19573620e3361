#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"
#include "engine/Sequence.h"

namespace rv {

class Image;
class PopupAnim;
class Text;

// The revive offer after a crash, shown while game time is stopped. The level flow opens it
// and starts its countdown through Instance. Continue plays a rewarded video that, watched to
// the end, puts the train back on the track; refusing, a run-out countdown or a video that does
// not complete ends the run on the game-over screen.
class OneLastChanceGUI : public Component, public SceneInstance<OneLastChanceGUI, InstanceRule::FirstWins> {
public:
    Ref<Text> percentageCompleted;
    Ref<Text> timerText;
    Ref<Image> timerProgress;
    Ref<PopupAnim> noThanksPopupAnim;
    int timeLeft = 8;
    bool isContinueButtonClicked = false;
    float delayForNoThanks = 3.0f;

    static constexpr float kGameOverMenuDelay = 0.3f;
    static constexpr const char* kCompletedSuffix = "% Completed";

    void Awake() override;
    void Start() override;

    // The countdown, in real time: it runs while the game is paused.
    Sequence LoseTime();
    void StartOneLastChanceGUI();
    Sequence ShowNoThanksButton();
    void OnContinueButtonClick(bool isAutomatedCall);
    void CompleteMethod(bool completed, std::string advertiser);
    void CrashRewardSuccessful();
    void CrashRewardFail();
    void OnNoThanksButtonClick(bool isNoThanksButtonClicked);
    Sequence ShowGameOverMenu(bool isNoThanksButtonClicked);

    // "66% Completed": the share of the track covered, cut (not rounded) to whole percent.
    static std::string CompletionLine(float completion);

private:
    void ShowTimer(int secondsLeft, float totalTime);
    void SwitchDrawingLayerOff();
    void Close();

    // Set by the first refusal: the countdown may still run out after a tapped no-thanks, and a
    // second refusal would show the game-over sequence and its interstitial twice.
    bool isRefused_ = false;
};

}  // namespace rv
