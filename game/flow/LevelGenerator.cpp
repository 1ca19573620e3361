/*
 * Carries one run from loading to game over. Start instantiates the template for the stored level;
 * Level then fills in track, length and coins and calls LoadPlayer for the train. StartGame raises
 * isGameOn, which GameOver requires and clears, so a crash is handled once per start. Two timed
 * sequences follow: one swaps in a crash model, the other brings up the revive offer or the
 * game-over screen, and both read oneMoreChanceUsed.
 */
#include "game/flow/LevelGenerator.h"

#include <algorithm>
#include <cctype>

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/TimedStep.h"
#include "engine/Trace.h"
#include "game/feedback/KestrowHapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/flow/RunScreens.h"
#include "game/flow/TimeManager.h"
#include "game/progress/SaturatingAdd.h"
#include "game/progress/StorageManager.h"
#include "game/track/NearMissShooter.h"
#include "game/train/CameraFollow.h"
#include "game/train/PathFollower.h"
#include "game/train/Player.h"
#include "paths/PathCreator.h"
#include "platform/Platform.h"

namespace rv {
namespace {

constexpr int kCrashBurstPulses = 5;

// Level numbers count from 1; anything below (only a damaged store holds one) counts as 1, so
// the wrap never meets a negative remainder.
int ZeroBasedLevel(int level) { return std::max(level, 1) - 1; }

SceneObject* FirstChild(SceneObject* object) {
    return object && object->ChildCount() > 0 ? object->GetChild(0) : nullptr;
}

void SetActiveIfPresent(SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Blends from the rotation the object has now, not from where the turn began, so repeated calls
// each close part of the angle that is left.
void TurnTowards(const Ref<SceneObject>& object, const glm::quat& target, float fraction) {
    if (!object) return;
    Transform& transform = object->GetTransform();
    transform.SetLocalRotation(Nlerp(transform.LocalRotation(), target, fraction));
}

}  // namespace

// Level 30 gives 29 % 30 + 1 = 30 and level 31 gives 30 % 30 + 1 = 1.
int LevelGenerator::TemplateNumberFor(int level) { return ZeroBasedLevel(level) % kLevelTemplateCount + 1; }

// The result is always a valid index into kCities: level 20 gives 19, the last entry, and level 21
// gives 0 again.
int LevelGenerator::CityIndexFor(int level) { return ZeroBasedLevel(level) % static_cast<int>(kCities.size()); }

void LevelGenerator::Awake() { RegisterInstance(); }

void LevelGenerator::Start() {
    currentLevel = StorageManager::Instance->level();
    loadLevelNormally(TemplateNumberFor(currentLevel));
}

void LevelGenerator::loadLevelNormally(int level_Index) {
    const std::string path = kLevelPathPrefix + std::to_string(level_Index);
    const ObjectTemplate* level = Resources::Find(path);
    if (!level) {
        const std::string fallback = std::string(kLevelPathPrefix) + "1";
        Log::Error("Level template " + path + " is missing; loading " + fallback + " instead");
        level = Resources::Load(fallback);
    }
    if (level) GetRuntime().Instantiate(*level);
}

void LevelGenerator::LoadLevel() { loadLevelNormally(TemplateNumberFor(currentLevel)); }

void LevelGenerator::LoadPlayer() {
    // The stored train name is only a key of the template table; a name that no template
    // answers to (an old or damaged store) drives the first train instead of nothing.
    const std::string path = kTrainPathPrefix + (isBonusLevel ? std::string(TrainDefinition::kBonusTrainName)
                                                              : StorageManager::Instance->selectedItem());
    const ObjectTemplate* train = Resources::Find(path);
    if (!train) {
        const std::string fallback = std::string(kTrainPathPrefix) + StorageManager::kDefaultTrainItem;
        Log::Warning("Train template " + path + " is missing; loading " + fallback + " instead");
        train = Resources::Load(fallback);
    }
    if (!train) return;
    if (Trace::Enabled()) Trace::Emit({{"ev", "game"}, {"op", "LoadPlayer"}, {"train", train->Path()}});
    GetRuntime().Instantiate(*train);
}

// Hands out the track held at the moment of the call, so it must run after Level has set it.
void LevelGenerator::SetPath() {
    if (engine) engine->pathComponent = track;
    for (const Ref<PathFollower>& boggie : boggies)
        if (boggie) boggie->pathComponent = track;
}

void LevelGenerator::StartGame() {
    isGameOn = true;
    SoundManager::Instance->PlayTrainEngine();
    SoundManager::Instance->PlayHorn();
    MakeTrainTicketSmall();
}

void LevelGenerator::MakeTrainTicketSmall() {
    if (!ticketAnimations.empty() && ticketAnimations[0]) ticketAnimations[0]->Play();
}

// The result is 0 at kStartDistance and 1 at levelLength. It is not clamped: it is negative before
// the start line and above 1 past the end.
float LevelGenerator::GetLevelCompletionStatus() const {
    if (!engine) return 0;
    // A level that ends at or before the start line has no length to measure against.
    const float span = levelLength - kStartDistance;
    // The negated test also catches a NaN span, which `span <= 0` would let through to the
    // division.
    if (!(span > 0)) return 0;
    return (engine->distanceTravelled - kStartDistance) / span;
}

void LevelGenerator::GameOver() {
    if (!isGameOn) return;
    // Cleared before the calls below, so a GameOver raised from within one of them returns at
    // once.
    isGameOn = false;
    Trace::Emit("game", "op", "GameOver");
    if (Player::Instance) Player::Instance->Crash();
    CameraFollow::Instance->CrashCameraMovement();
    KestrowHapticManager::Instance->ContinuousMediumImpactFast(kCrashBurstPulses);
    StartSequence(GameOverAnimOverTime());
    StartSequence(ShowGameOverUI());
    SendLevelFailedProgression();
    FBLogLevelFailedEvent();
}

// Sends the stored level number, not the wrapped template: level 31 is reported as "31" though it
// plays template 1.
void LevelGenerator::SendLevelFailedProgression() const {
    Platform::Analytics().SendProgressionEvent(ProgressionStatus::Fail, "game", "level", std::to_string(currentLevel),
                                               0);
}

SceneObject* LevelGenerator::LocomotiveObject() const { return engine ? &engine->Object() : nullptr; }

Sequence LevelGenerator::GameOverAnimOverTime() {
    co_await WaitSeconds{kCrashModelSwapSeconds};
    SetActiveIfPresent(FirstChild(LocomotiveObject()), false);
    // The second crash model belongs to a train that already used its revive.
    const size_t slot = oneMoreChanceUsed ? 1 : 0;
    if (slot < engineCrashObj.size()) SetActiveIfPresent(engineCrashObj[slot].Get(), true);
}

Sequence LevelGenerator::ShowGameOverUI() {
    // Completion is a fraction, so the threshold must be one too: 0.5 means half way, not 50. At
    // the default 0 the offer needs only a train past the start line and an unused revive.
    if (GetLevelCompletionStatus() > percentageCompleteForOneLastChance && !oneMoreChanceUsed) {
        co_await WaitSeconds{kReviveOfferSeconds};
        ShowReviveOffer();
    } else {
        co_await WaitSeconds{kGameOverScreenSeconds};
        ShowGameOverScreen();
    }
}

void LevelGenerator::ShowReviveOffer() {
    SoundManager::Instance->PauseCrash();
    TimeManager::Instance->PauseGame();
    RunScreens::Instance->HideInGameGUI();
    RunScreens::Instance->ShowOneLastChanceGUIGUI();
    gameOverAdFinished();
}

void LevelGenerator::ShowGameOverScreen() {
    SoundManager::Instance->PlayGameOverMenu();
    RunScreens::Instance->HideInGameGUI();
    RunScreens::Instance->ShowGameOverGUI();
}

// Turns the first child of wagon 0 upright while rolling that of wagon 1 to 180 degrees about z,
// in one shared loop. Either may be absent; TurnTowards then skips it.
Sequence LevelGenerator::FallBoggieOverTime() {
    const Ref<SceneObject> first = trainBoggies.size() > 0 ? FirstChild(trainBoggies[0].Get()) : nullptr;
    const Ref<SceneObject> second = trainBoggies.size() > 1 ? FirstChild(trainBoggies[1].Get()) : nullptr;
    const glm::quat upright = EulerToQuat({0, 0, 0});
    const glm::quat overturned = EulerToQuat({0, 0, 180});
    for (TimedStep step(kFallBoggieSeconds); step.Continues(); co_await step.Advance()) {
        TurnTowards(first, upright, step.Fraction());
        TurnTowards(second, overturned, step.Fraction());
    }
}

void LevelGenerator::gameOverAdFinished() { RunScreens::Instance->StartReviveCountdown(); }

void LevelGenerator::FBLogLevelFailedEvent() {
    Platform::Social().LogAppEvent("level_failed", {{"level", currentLevel}});
}

void LevelGenerator::PassengerCollected(bool isCoin) {
    collectedPassengerCount = SaturatingAdd(collectedPassengerCount, 1);
    if (Trace::Enabled())
        Trace::Emit(
            {{"ev", "game"}, {"op", "PassengerCollected"}, {"isCoin", isCoin}, {"count", collectedPassengerCount}});
    // The count starts at 1, so with 6 per wagon the fifth pickup makes it 6 and a wagon falls
    // due, and the eleventh makes it 12. Testing for a positive setting first keeps the remainder
    // from dividing by zero.
    const bool wagonDue = commutersToGainCarriage > 0 && collectedPassengerCount % commutersToGainCarriage == 0;
    if (wagonDue && addBoggieIndex <= kLastCoupledSlot) {
        if (addBoggieIndex < static_cast<int>(boggies.size()) && boggies[addBoggieIndex])
            boggies[addBoggieIndex]->AddBoggie();
        // Moves on even if the slot was empty, so a missing wagon uses up its turn. Once past
        // kLastCoupledSlot, passengers are still counted but nothing more is coupled.
        addBoggieIndex += 1;
    }
    if (isCoin)
        SoundManager::Instance->PlayCollectCoin();
    else
        SoundManager::Instance->PlayCollectPassenger();
}

void LevelGenerator::CheckAndPlayNearMiss() {
    if (!isNearMiss) return;
    // Lowered before playing, so one near miss is shown once however many triggers follow.
    isNearMiss = false;
    NearMissShooter::Instance->PlayNearMiss();
}

std::string LevelGenerator::GetCityName(int lvl) const {
    std::string city(kCities[CityIndexFor(lvl)]);
    // The parameter is unsigned because toupper is undefined for negative values other than EOF,
    // which a plain char can hold.
    std::transform(city.begin(), city.end(), city.begin(), [](unsigned char c) { return std::toupper(c); });
    return city;
}

// The first non-zero amount sticks: once 100 is set, a later 75 is ignored.
void LevelGenerator::SetCoinsToGive(int value) {
    if (coinsToGive == 0) coinsToGive = value;
}

}  // namespace rv
