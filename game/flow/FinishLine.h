#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace rv {

class SceneObject;

// The end of a level's track. The train's pick-up volume entering it ends the run as completed
// and plays the arrival: celebration, horns, camera swing, passengers stepping off, then the
// level-completed screen.
class FinishLine : public Component {
public:
    static constexpr const char* kTrainVolumeTag = "MagneticArea";
    static constexpr const char* kDroppingPassengerTag = "droppingps";
    static constexpr int kDroppingPassengers = 5;
    // The world height at which they are set down, wherever the train has stopped.
    static constexpr float kDroppingPassengerHeight = -0.1f;
    static constexpr int kFinishHapticCount = 20;
    static constexpr float kLevelCompleteSoundSeconds = 0.1f;
    static constexpr float kCelebFxSeconds = 50.0f;
    static constexpr float kDropPassengerSeconds = 1.5f;
    static constexpr float kInterstitialSeconds = 1.0f;
    static constexpr float kAfterInterstitialSeconds = 0.5f;
    static constexpr float kBeforeScreenSeconds = 1.1f;

    Ref<SceneObject> celebFx;
    int currentLevel = 0;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void CompleteLevel();
    Sequence PlayLevelCompleteOverTime();
    Sequence StopCelebFxOverTime();
    Sequence DropPassengerOverTime();
    Sequence ShowLevelCompletedOverTime();

private:
    void SetCelebFxActive(bool active);
    void DropPassengers();
};

}  // namespace rv
