/*
 * Turns the held touch into speed while a run is on, and lets the speed run out otherwise. Start
 * hands the train's parts to the level run, and the revive then reaches the engine, the wagon
 * distances and the crash model through that run. Two switches work together: `isGameOn` decides
 * whether input counts, `accelerate` whether the followers move. A crash clears `accelerate` and a
 * revive sets both; the finish clears `isGameOn` at once but `accelerate` only after the train has
 * rolled on.
 */
#include "game/train/Player.h"

#include <algorithm>
#include <string>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/feedback/SoundManager.h"
#include "game/progress/StorageManager.h"
#include "game/train/CameraFollow.h"
#include "game/train/LevelRun.h"
#include "game/train/PathFollower.h"
#include "platform/Platform.h"

namespace rv {

namespace {

// Null for a null object as well as for one without children, so callers have a single result to
// test.
SceneObject* FirstChildOf(const SceneObject* object) {
    return object && object->ChildCount() > 0 ? object->GetChild(0) : nullptr;
}

}  // namespace

void Player::Awake() { RegisterInstance(); }

void Player::Start() {
    // The template browser shows trains without any run; a preview train in the shop carries a
    // controller too. Neither may take over a run.
    LevelRun* level = LevelRun::Instance.Get();
    if (!level || level->isTrainShopOpened) return;
    BindToRun();
}

void Player::BindToRun() {
    LevelRun& level = *LevelRun::Instance;
    level.engine = engine;
    if (engine) CameraFollow::Instance->SetupCamera(&engine->Object());
    CopyWagonsToLevelFlow();
    level.engineCrashObj = engineCrashObj;
    // Comes after the engine and the wagon slots are filled, since it binds the parts the run
    // holds to the track.
    level.SetPath();
    // Taken while the train is still undamaged: StraightenFirstWagons later gives this one
    // rotation to the first two wagon models.
    if (!trainBoggies.empty())
        if (SceneObject* model = FirstChildOf(trainBoggies[0].Get()))
            initialBoggieRotation = model->GetTransform().LocalRotation();
}

void Player::CopyWagonsToLevelFlow() {
    LevelRun& level = *LevelRun::Instance;
    const size_t wanted = LevelRun::kWagonSlots;
    // A short template still drives: the wagons it has are bound, the missing slots stay empty.
    if (boggies.size() < wanted || trainBoggies.size() < wanted)
        Log::Warning("The train \"" + Object().Name() + "\" has fewer than " + std::to_string(wanted) +
                     " wagons; the missing ones stay empty");
    // The lists only ever grow here, so every index below `wanted` is valid in the loop.
    if (level.boggies.size() < wanted) level.boggies.resize(wanted);
    if (level.trainBoggies.size() < wanted) level.trainBoggies.resize(wanted);
    for (size_t i = 0; i < wanted; ++i) {
        // A slot without a wagon is set to null outright, so nothing bound to it before stays
        // behind.
        level.boggies[i] = i < boggies.size() ? boggies[i] : nullptr;
        level.trainBoggies[i] = i < trainBoggies.size() ? trainBoggies[i] : nullptr;
    }
}

void Player::Update() {
    // Without a run (the template browser) the train only ever rolls to a stop.
    const LevelRun* level = LevelRun::Instance.Get();
    if (level && level->isGameOn)
        GetInput();
    else
        SpeedDownForFinishLine();
}

void Player::GetInput() {
    if (Input::Current().Held())
        SpeedUp();
    else
        SpeedDown();
}

// Each call adds a fixed share of the top speed: 6.5 / 25 = 0.26, so 25 frames of holding lead
// from rest to about full speed. The limit is tested before the step, so the last step may end
// slightly above it, as from 6.4 to 6.66.
void Player::SpeedUp() {
    if (speed >= maxSpeed) return;
    speed += maxSpeed / trainAccelerationSpeed;
    SetEnginePitch(speed / maxSpeed);
}

void Player::SpeedDown() {
    // At rest nothing more happens, so the halt below is handled once per stop and not on every
    // frame without a touch.
    if (speed <= 0) return;
    speed -= maxSpeed / trainDeaccelerationSpeed;
    SetEnginePitch(speed / maxSpeed);
    // A step that lands exactly on 0 is as much a halt as one that overshoots below it.
    if (speed > 0) return;
    StopAtStandstill();
    // Coming to a halt under braking is when a near miss earlier on is shown.
    LevelRun::Instance->CheckAndPlayNearMiss();
}

// Loses 6.5 / 100 = 0.065 a frame at the default top speed. Landing exactly on 0 needs no further
// step, because the pitch set from that speed is already 0.
void Player::SpeedDownForFinishLine() {
    if (speed <= 0) return;
    speed += maxSpeed / -kFinishSlowDownFrames;
    SetEnginePitch(speed / maxSpeed);
    if (speed < 0) StopAtStandstill();
}

void Player::StopAtStandstill() {
    // An overshoot is pulled up to 0; the followers multiply speed into distance, so a negative
    // value would run them backwards.
    speed = 0;
    SetEnginePitch(0);
}

void Player::SetEnginePitch(float pitch) const { SoundManager::Instance->ChangeTrainEnginePitch(pitch); }

// The followers halt at their next physics step because of the switch alone. `speed` is not reset
// here, and Update goes on changing it.
void Player::Crash() {
    Trace::Emit("game", "op", "Crash");
    accelerate = false;
    SoundManager::Instance->StopTrainEngine();
    SoundManager::Instance->PlayCrash();
}

// Models and distances are put back first and the two switches are set last. The moved distances
// show once the followers place themselves again, which needs `accelerate`.
void Player::Revive() {
    Trace::Emit("game", "op", "Revive");
    ShowNormalEngineModel();
    SetTrainBack(kReviveSetBack);
    HideFirstCrashModel();
    StraightenFirstWagons();
    SoundManager::Instance->PlayTrainEngine();
    CameraFollow::Instance->ResetCamAfterRevive();
    accelerate = true;
    LevelRun::Instance->isGameOn = true;
}

void Player::ShowNormalEngineModel() const {
    const LevelRun& level = *LevelRun::Instance;
    if (!level.engine) return;
    if (SceneObject* model = FirstChildOf(&level.engine->Object())) model->SetActive(true);
}

// With a set-back of 3, distances of 10 and 8.5 become 7 and 5.5, still 1.5 apart.
void Player::SetTrainBack(float distance) const {
    const LevelRun& level = *LevelRun::Instance;
    // Every follower, shown or hidden, goes back by the same amount so the gaps stay as they were.
    if (level.engine) level.engine->distanceTravelled -= distance;
    for (const Ref<PathFollower>& wagon : level.boggies)
        if (wagon) wagon->distanceTravelled -= distance;
}

void Player::HideFirstCrashModel() const {
    const LevelRun& level = *LevelRun::Instance;
    if (!level.engineCrashObj.empty() && level.engineCrashObj[0]) level.engineCrashObj[0]->SetActive(false);
}

void Player::StraightenFirstWagons() const {
    // A train with fewer than two wagons is handled by the smaller count.
    const size_t straightened = std::min<size_t>(2, trainBoggies.size());
    for (size_t i = 0; i < straightened; ++i)
        if (SceneObject* model = FirstChildOf(trainBoggies[i].Get()))
            model->GetTransform().SetLocalRotation(initialBoggieRotation);
}

void Player::ReachedFinishLine() {
    if (finishReached_) return;
    finishReached_ = true;
    // From the next Update on the touch is ignored and the finish slow-down takes over, while
    // `accelerate` keeps the followers rolling.
    LevelRun::Instance->isGameOn = false;
    accelerate = true;
    // Read before the stored level is advanced, so the trace and both events name the level just
    // finished.
    const int finishedLevel = StorageManager::Instance->level();
    if (Trace::Enabled()) Trace::Emit({{"ev", "game"}, {"op", "ReachedFinishLine"}, {"level", finishedLevel}});
    StorageManager::Instance->AddLevels(1);
    StartSequence(FinishLineOverTime());
    SendLevelCompletedProgression(finishedLevel);
    FBLevelCompletedEvent(finishedLevel);
}

Sequence Player::FinishLineOverTime() {
    // At 60 frames a second the slow-down from full speed takes about 1.7 seconds, well inside
    // this wait. At a much lower frame rate the switch itself ends the roll.
    co_await WaitSeconds{kFinishRollSeconds};
    accelerate = false;
}

void Player::SendLevelCompletedProgression(int level) const {
    Platform::Analytics().SendProgressionEvent(ProgressionStatus::Complete, "game", "level", std::to_string(level), 0);
}

void Player::FBLevelCompletedEvent(int val) {
    Platform::Social().LogAppEvent("fb_mobile_level_achieved", {{"fb_level", val}});
}

}  // namespace rv
