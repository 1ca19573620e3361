/*
 * Pays out the reward of a finished level and moves on to the next. The player takes the plain
 * amount, or watches a rewarded video to double or triple it; both ways lead into the claim
 * sequence, which stores the coins, animates the counters and reloads the game. An attempt without
 * a finished video pays the plain amount and reloads at once. Two flags, one for a claim and one
 * for a running video, are shared by all the buttons and keep a reward from being paid twice.
 */
#include "game/screens/LevelCompletedGUI.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/TimedStep.h"
#include "engine/Trace.h"
#include "game/feedback/SoundManager.h"
#include "game/flow/KestrowGameManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/progress/CoinValue.h"
#include "game/progress/SaturatingAdd.h"
#include "game/progress/StorageManager.h"
#include "game/screens/PopupAnim.h"
#include "game/screens/RewardedVideo.h"
#include "platform/Platform.h"

namespace rv {
namespace {

// Nearest integer with halves to the even neighbour: the default rounding mode, which the game
// never changes.
int RoundHalfToEven(float value) { return static_cast<int>(std::lrint(value)); }

// Lets a screen without one of the multiplier buttons still run its Start.
void SetActiveIfPresent(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void TraceGame(const char* operation) { Trace::Emit("game", "op", operation); }

}  // namespace

void LevelCompletedGUI::Awake() { RegisterInstance(); }

void LevelCompletedGUI::Start() {
    StartSequence(ShowCollectButton());
    ShowReward(CoinsToGive());
    const KestrowGameManager& game = *KestrowGameManager::Instance;
    // The comparison is strict: with a threshold of 3 and the last attempt in round 5, round 8
    // still offers double and round 9 is the first to offer triple.
    if (game.round - game.x3CoinCollectRound > timesIgnoringDoubleForTripleToAppear) {
        SetActiveIfPresent(multiplierButtons[kX2], false);
        SetActiveIfPresent(multiplierButtons[kX3], true);
    }
}

// Real time: a slowed game must not keep the plain collect back any longer.
Sequence LevelCompletedGUI::ShowCollectButton() {
    co_await WaitRealSeconds{delayForCollectOption};
    if (collectButtonPopupAnim) collectButtonPopupAnim->SetEnabled(true);
}

void LevelCompletedGUI::CollectX2Button() { TryMultiplier(&LevelCompletedGUI::CompleteMethod); }

void LevelCompletedGUI::CollectX3Button() { TryMultiplier(&LevelCompletedGUI::CompleteMethod2); }

void LevelCompletedGUI::TryMultiplier(CompletionMethod completeMethod) {
    // Taps during a video or after a claim are dropped before the click sounds, so they leave no
    // trace.
    if (IsClaimOrVideoUnderWay()) return;
    SoundManager::Click();
    AdService& ads = Platform::Ads();
    if (!ads.IsRewardedVideoAvailable()) {
        CoinsRewardFailed();
        return;
    }
    // Set before the video is requested: if the callback came back during the call, setting the
    // flag afterwards would leave it on and block every button.
    isWatchingVideo_ = true;
    // The callback works on the screen it is handed as `live` and captures only the completion
    // method, not `this`.
    ShowRewardedVideoFor(*this,
                         [completeMethod](LevelCompletedGUI& live, bool completed, const std::string& advertiser) {
                             live.OnVideoClosed(completeMethod, completed, advertiser);
                         });
}

bool LevelCompletedGUI::IsClaimOrVideoUnderWay() const { return isCollectButtonPressed || isWatchingVideo_; }

void LevelCompletedGUI::OnVideoClosed(CompletionMethod completeMethod, bool completed, std::string advertiser) {
    // Clearing the flag first opens no gap for a second tap, because both completion methods mark
    // the reward as claimed before they return.
    isWatchingVideo_ = false;
    (this->*completeMethod)(completed, std::move(advertiser));
}

void LevelCompletedGUI::CompleteMethod(bool completed, std::string) {
    if (completed)
        CoinsRewardSuccessful(2);
    else
        CoinsRewardFailed();
}

void LevelCompletedGUI::CompleteMethod2(bool completed, std::string) {
    if (completed)
        CoinsRewardSuccessful(3);
    else
        CoinsRewardFailed();
}

void LevelCompletedGUI::CoinsRewardSuccessful(int multiplier) {
    isCollectButtonPressed = true;
    RememberMultiplierAttempt();
    StartSequence(ShootCoinsOverTime());
    // The multiplier applies to the level's own reward, so 50 coins become 100 or 150. The text
    // changes to the full amount before the claim starts to run it down.
    const int amount = multiplier * CoinsToGive();
    ShowReward(amount);
    StartClaim(amount);
}

// No video to multiply with: the plain reward, and straight on to the next level.
void LevelCompletedGUI::CoinsRewardFailed() {
    isCollectButtonPressed = true;
    RememberMultiplierAttempt();
    TraceGame("CoinsRewardFailed");
    // The coins are stored before the reload, and no claim sequence is started here, so they are
    // added just once.
    StorageManager::Instance->AddCoins(CoinsToGive());
    KestrowGameManager::Instance->Reload();
}

// Any attempt counts, watched, skipped or without a video: the triple offer waits again.
void LevelCompletedGUI::RememberMultiplierAttempt() const {
    KestrowGameManager& game = *KestrowGameManager::Instance;
    // Start measures the wait for the next triple offer from this round.
    game.x3CoinCollectRound = game.round;
}

void LevelCompletedGUI::CollectButton() {
    if (IsClaimOrVideoUnderWay()) return;
    isCollectButtonPressed = true;
    SoundManager::Click();
    StartSequence(ShootCoinsOverTime());
    // The coin shower and the claim are separate sequences running side by side; the claim alone
    // decides when the game reloads.
    StartClaim(CoinsToGive());
}

void LevelCompletedGUI::StartClaim(int amount) { StartSequence(ShowCoinsClaimAnimation(amount)); }

int LevelCompletedGUI::CoinsToGive() const { return LevelGenerator::Instance->coinsToGive; }

void LevelCompletedGUI::ShowReward(int amount) {
    if (coinsForCollectingText) coinsForCollectingText->text = std::to_string(amount);
}

Sequence LevelCompletedGUI::ShootCoinsOverTime() {
    // Spacing runs on game time, unlike the wait for the collect button, so the shower slows down
    // with the game.
    const WaitSeconds spacing{kShowerSpacingSeconds};
    for (int coin = 0; coin < kShowerCoins; ++coin) {
        // Checked for each coin, since either object may be gone by a later pass; the wait below
        // goes on regardless.
        if (coinTemplate && coinsForCollecting) {
            GetRuntime().Instantiate(*coinTemplate, coinsForCollecting->GetTransform().Position(),
                                     glm::identity<glm::quat>());
            TraceGame("ShootCoin");
        }
        co_await spacing;
    }
}

// The whole reward is stored in the first step, so a game closed during the count keeps it;
// the counter on screen still runs up to the new total over the count, while the amount runs
// down faster and reads "0" from 0.8 s.
Sequence LevelCompletedGUI::ShowCoinsClaimAnimation(int coinsToBeCollect) {
    // Read before the coins are added, otherwise the counter would start at the new total and
    // count the reward a second time.
    const int start = StorageManager::Instance->coins();
    StorageManager::Instance->AddCoins(coinsToBeCollect);
    if (Trace::Enabled())
        Trace::Emit({{"ev", "game"}, {"op", "ShowCoinsClaimAnimation"}, {"amount", coinsToBeCollect}});
    const float amount = static_cast<float>(coinsToBeCollect);
    for (TimedStep step(kClaimSeconds); step.Continues(); co_await step.Advance()) {
        const float elapsed = step.Elapsed();
        // Halfway through kClaimSeconds, a reward of 100 on top of 250 coins shows 300. The sum is
        // only for display, as the stored total is already final.
        ShowCountedCoins(SaturatingAdd(start, RoundHalfToEven(elapsed / kClaimSeconds * amount)));
        const int left = coinsToBeCollect - RoundHalfToEven(elapsed / kRewardTextRunDownSeconds * amount);
        // Past kRewardTextRunDownSeconds `left` drops below zero, so the text is held at 0 from
        // the cut-off on.
        ShowReward(elapsed < kRewardTextZeroFromSeconds ? left : 0);
    }
    // The last step of the loop can fall short of the full time, so the counter is refreshed once
    // more after the count.
    if (coinValueScript) coinValueScript->UpdateCoinValue();
    AdService& ads = Platform::Ads();
    if (ads.IsInterstitialAvailable()) ads.ShowInterstitial();
    // Leaves the final total on screen for a moment before the reload replaces the scene.
    co_await WaitSeconds{kReloadAfterClaimSeconds};
    KestrowGameManager::Instance->Reload();
}

void LevelCompletedGUI::ShowCountedCoins(int coins) {
    if (coinValueScript) coinValueScript->ShowCoinValue(coins);
}

}  // namespace rv
