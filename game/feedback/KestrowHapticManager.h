#pragma once
#include "engine/Component.h"
#include "engine/SceneInstance.h"
#include "engine/Sequence.h"

namespace rv {

class Preferences;

// The game's vibrations: single pulses for taps and pick-ups, short bursts for the crash and
// the finish. Whether anything is felt follows the stored switch and the device.
class KestrowHapticManager : public Component, public SceneInstance<KestrowHapticManager, InstanceRule::FirstWins> {
public:
    int vibrationStatus = 0;

    static constexpr int kFinishPulses = 3;
    static constexpr float kFinishSpacing = 0.1f;
    static constexpr int kCrashPulses = 5;
    static constexpr float kCrashSpacing = 0.03f;
    static constexpr float kQuietStepSeconds = 0.1f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void LightImpact();
    void MediumImpact();
    void ContinuousLightImpact(int count);
    void ContinuousMediumImpactFast(int count);
    void HeavyImpact();
    void ContinuousMediumImpact(int count);
    void ContinuousHeavyImpact(int count);

    Sequence ContinuousLightImpactOverTime();
    Sequence ContinuousMediumImpactFastOverTime();

private:
    // A burst of plain vibrations, or of silent steps, of its own count and spacing.
    static Sequence BurstOverTime(int pulseCount, float spacing, bool vibrates);
    void FollowStoredSwitch();
    bool IsOn() const { return vibrationStatus != 0; }

    bool hasVibrator_ = false;
    // The store and its count of changes when the switch was last read.
    const Preferences* switchReadFrom_ = nullptr;
    unsigned switchReadAt_ = 0;
};

}  // namespace rv
