#include "game/flow/TimeManager.h"

#include <algorithm>

#include "engine/Time.h"

namespace rv {

void TimeManager::Awake() { RegisterInstance(); }

void TimeManager::Start() { initFixedDelatTime = Time::FixedDeltaTime(); }

// The recovery ramp counts real time, so it climbs at the same pace however slow the game runs.
// Once started it never stops: a later pause is lifted back to normal speed by it too.
void TimeManager::Update() {
    if (!iscountingDownToNormal) return;
    currentTimeScale = Time::TimeScale() + (1.0f / slowdownLength) * Time::UnscaledDeltaTime();
    Time::SetTimeScale(std::clamp(currentTimeScale, 0.0f, 1.0f));
}

void TimeManager::PauseGame() { Time::SetTimeScale(0); }

void TimeManager::ResumeGame() { Time::SetTimeScale(1); }

// The physics step shrinks with the time scale so the train still moves smoothly in slow motion.
void TimeManager::DoSlowMotion() {
    Time::SetTimeScale(slowdownFactor);
    Time::SetFixedDeltaTime(Time::TimeScale() * kNormalFixedStepAtFullSpeed);
    iscountingDownToNormal = true;
}

void TimeManager::ResetTimeManager() {
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(initFixedDelatTime);
}

}  // namespace rv
