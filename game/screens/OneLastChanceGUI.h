#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace rv {

class Image;
class Text;

// The revive offer after a crash, shown while game time is stopped. The level flow opens it
// and starts its countdown through Instance; when the countdown runs out the run ends on the
// game-over screen.
class OneLastChanceGUI : public Component {
public:
    Ref<Text> percentageCompleted;
    Ref<Text> timerText;
    Ref<Image> timerProgress;
    int timeLeft = 8;
    bool isContinueButtonClicked = false;
    float delayForNoThanks = 3.0f;
    static inline Ref<OneLastChanceGUI> Instance;

    static constexpr float kGameOverMenuDelay = 0.3f;

    void Awake() override;

    // The countdown, in real time: it runs while the game is paused.
    Sequence LoseTime();
    void StartOneLastChanceGUI();
    void OnNoThanksButtonClick(bool isNoThanksButtonClicked);
    Sequence ShowGameOverMenu(bool isNoThanksButtonClicked);

private:
    void ShowTimer(int secondsLeft, float totalTime);
    void SwitchDrawingLayerOff();
};

}  // namespace rv
