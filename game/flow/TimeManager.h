#pragma once
#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace rv {

// Owns the game's time scale: pause, resume, and a slow motion that drops to a tenth of normal
// speed and climbs back to normal over a couple of seconds of real time.
class TimeManager : public Component, public SceneInstance<TimeManager, InstanceRule::FirstWins> {
public:
    static constexpr float kNormalFixedStepAtFullSpeed = 0.02f;

    float slowdownFactor = 0.1f;
    float slowdownLength = 2.2f;
    bool iscountingDownToNormal = false;
    float initFixedDelatTime = 0;
    float currentTimeScale = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PauseGame();
    void ResumeGame();
    void DoSlowMotion();
    void ResetTimeManager();
};

}  // namespace rv
