#pragma once
#include <array>
#include <string>

#include "engine/Ref.h"
#include "engine/SceneInstance.h"
#include "engine/Sequence.h"
#include "game/progress/CoinsDestination.h"

namespace rv {

class CoinValue;
class ObjectTemplate;
class PopupAnim;
class SceneObject;
class Text;

// The reward screen of a finished level. Shown once by the finish sequence and left by the
// scene reload that starts the next level. It offers the reward doubled (or tripled, once the
// player has let the offer pass a few runs) for a rewarded video, and after a second a plain
// collect; claiming sends coins flying to the counter while the reward counts into the total.
class LevelCompletedGUI : public CoinsDestination,
                          public SceneInstance<LevelCompletedGUI, InstanceRule::FirstWins, CoinsDestination> {
public:
    using SceneInstance::Instance;
    static constexpr int kX2 = 0;
    static constexpr int kX3 = 1;
    static constexpr int kShowerCoins = 10;
    static constexpr float kShowerSpacingSeconds = 0.08f;
    static constexpr float kClaimSeconds = 1.4f;
    // The amount on screen would reach nothing at 0.9 s; from 0.8 s it simply reads "0".
    static constexpr float kRewardTextRunDownSeconds = 0.9f;
    static constexpr float kRewardTextZeroFromSeconds = 0.8f;
    static constexpr float kReloadAfterClaimSeconds = 0.1f;

    Ref<CoinValue> coinValueScript;
    Ref<Text> coinsForCollectingText;
    Ref<SceneObject> coinsForCollecting;
    const ObjectTemplate* coinTemplate = nullptr;  // one flying coin, registered in Resources
    std::array<Ref<SceneObject>, 2> multiplierButtons;
    Ref<PopupAnim> collectButtonPopupAnim;
    bool isCollectButtonPressed = false;
    int timesIgnoringDoubleForTripleToAppear = 2;
    float delayForCollectOption = 1.0f;

    void Awake() override;
    void Start() override;

    void CollectX2Button();
    void CollectX3Button();
    void CollectButton();
    void CompleteMethod(bool completed, std::string advertiser);
    void CompleteMethod2(bool completed, std::string advertiser);
    void CoinsRewardSuccessful(int multiplier);
    void CoinsRewardFailed();

    Sequence ShowCollectButton();
    Sequence ShootCoinsOverTime();
    Sequence ShowCoinsClaimAnimation(int coinsToBeCollect);

private:
    using CompletionMethod = void (LevelCompletedGUI::*)(bool, std::string);

    void TryMultiplier(CompletionMethod completeMethod);
    bool IsClaimOrVideoUnderWay() const;
    void OnVideoClosed(CompletionMethod completeMethod, bool completed, std::string advertiser);
    void RememberMultiplierAttempt() const;
    int CoinsToGive() const;
    void ShowReward(int amount);
    void ShowCountedCoins(int coins);
    void StartClaim(int amount);

    // Set while a rewarded video is on screen: the buttons wait for its outcome, so a second tap
    // can neither fall back to the plain reward nor start a claim beside the one the video brings.
    bool isWatchingVideo_ = false;
};

}  // namespace rv
