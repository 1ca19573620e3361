/*
 * Ends a run when the train's volume enters the trigger and plays out the arrival. CompleteLevel
 * does the immediate part, then starts four sequences that run side by side, each timed by its own
 * waits from that moment. The last of them leads through a possible interstitial to the
 * level-completed screen.
 */
#include "game/flow/FinishLine.h"

#include "engine/Collider.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/feedback/KestrowHapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/RunScreens.h"
#include "game/progress/StorageManager.h"
#include "game/track/ObjectPooler.h"
#include "game/train/CameraFollow.h"
#include "game/train/PathFollower.h"
#include "game/train/Player.h"
#include "platform/Platform.h"

namespace rv {
namespace {

// The passengers step off on the platform side, in a row behind the locomotive's position,
// along the world axes: the stations are laid out so the platform lies that way.
constexpr float kPlatformSideOffset = 0.6f;
constexpr float kPassengerSpacing = 0.6f;
constexpr float kFacingPlatformDegrees = 180.0f;

}  // namespace

void FinishLine::Start() { currentLevel = StorageManager::Instance->level(); }

void FinishLine::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag(kTrainVolumeTag)) return;
    // The player hears of the finish before the arrival starts; without a player the level still
    // completes.
    if (Player::Instance) Player::Instance->ReachedFinishLine();
    CompleteLevel();
}

void FinishLine::CompleteLevel() {
    Trace::Emit("game", "op", "CompleteLevel");
    SetCelebFxActive(true);
    SoundManager::Instance->PlayLevelCompleteHorn();
    SoundManager::Instance->StopTrainEngine();
    StartSequence(PlayLevelCompleteOverTime());
    StartSequence(StopCelebFxOverTime());
    CameraFollow::Instance->MoveCameraForCeleberation();
    StartSequence(DropPassengerOverTime());
    StartSequence(ShowLevelCompletedOverTime());
    // The haptic manager ignores this count and gives its own burst of kFinishPulses.
    KestrowHapticManager::Instance->ContinuousLightImpact(kFinishHapticCount);
}

void FinishLine::SetCelebFxActive(bool active) {
    if (celebFx) celebFx->SetActive(active);
}

Sequence FinishLine::PlayLevelCompleteOverTime() {
    co_await WaitSeconds{kLevelCompleteSoundSeconds};
    SoundManager::Instance->PlayLevelComplete();
}

Sequence FinishLine::StopCelebFxOverTime() {
    co_await WaitSeconds{kCelebFxSeconds};
    SetCelebFxActive(false);
}

Sequence FinishLine::DropPassengerOverTime() {
    co_await WaitSeconds{kDropPassengerSeconds};
    DropPassengers();
}

void FinishLine::DropPassengers() {
    LevelGenerator& flow = *LevelGenerator::Instance;
    ObjectPooler& pool = *ObjectPooler::Instance;
    // With no locomotive there is no position to measure from, so nobody is set down.
    if (!flow.engine) return;
    const glm::quat facing = EulerToQuat({0, kFacingPlatformDegrees, 0});
    // Counting from 1 puts the first passenger one spacing behind the locomotive. With it at x 2,
    // z 10, they stand at x 2.6, from z 9.4 down to z 7.0.
    for (int i = 1; i <= kDroppingPassengers; ++i) {
        // Read each time: the train may still be rolling while they step off.
        const glm::vec3 engine = flow.engine->GetTransform().Position();
        const glm::vec3 at(engine.x + kPlatformSideOffset, kDroppingPassengerHeight, engine.z - kPassengerSpacing * i);
        pool.SpawnFromPool(kDroppingPassengerTag, at, facing);
    }
}

// The waits add up to 1.0 + 0.5 + 1.1 = 2.6 seconds, so the screen comes after the passengers step
// off at 1.5 and while the celebration, switched off at 50, is still active.
Sequence FinishLine::ShowLevelCompletedOverTime() {
    co_await WaitSeconds{kInterstitialSeconds};
    AdService& ads = Platform::Ads();
    if (ads.IsInterstitialAvailable()) ads.ShowInterstitial();
    co_await WaitSeconds{kAfterInterstitialSeconds};
    co_await WaitSeconds{kBeforeScreenSeconds};
    RunScreens::Instance->ShowLevelCompletedGUI();
    RunScreens::Instance->HideInGameGUI();
}

}  // namespace rv
