#pragma once
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"
#include "engine/Sequence.h"

namespace rv {

class PathFollower;
class SceneObject;

// The root of every train. It turns the one-touch input into the train's speed, owns the switch
// that lets the train move at all, and carries the train's side of the crash, the revive and the
// finish. It never moves anything itself: the path followers read `speed` and `accelerate`.
class Player : public Component, public SceneInstance<Player, InstanceRule::FirstWins> {
public:
    // How far a revive sets the whole train back along the track.
    static constexpr float kReviveSetBack = 3.0f;
    // After the finish the train rolls on this long before it stands still.
    static constexpr float kFinishRollSeconds = 3.0f;
    // The finish slow-down takes this many frames from full speed.
    static constexpr float kFinishSlowDownFrames = 100.0f;

    bool accelerate = true;
    float speed = 0;
    bool isHornPlayed = false;
    std::vector<Ref<PathFollower>> boggies;
    std::vector<Ref<SceneObject>> trainBoggies;
    Ref<PathFollower> engine;
    std::vector<Ref<SceneObject>> engineCrashObj;
    glm::quat initialBoggieRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float trainAccelerationSpeed = 25;
    float trainDeaccelerationSpeed = 20;
    float maxSpeed = 6.5f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GetInput();
    void SpeedUp();
    void SpeedDown();
    void SpeedDownForFinishLine();
    void Crash();
    void Revive();
    void ReachedFinishLine();
    Sequence FinishLineOverTime();
    void FBLevelCompletedEvent(int val);

private:
    void BindToRun();
    void CopyWagonsToLevelFlow();
    void SetEnginePitch(float pitch) const;
    void StopAtStandstill();
    void SetTrainBack(float distance) const;
    void ShowNormalEngineModel() const;
    void HideFirstCrashModel() const;
    void StraightenFirstWagons() const;
    void SendLevelCompletedProgression(int level) const;

    // The finish advances the stored level; a second "MagneticArea" volume entering the finish
    // must not skip the player past a level.
    bool finishReached_ = false;
};

}  // namespace rv
