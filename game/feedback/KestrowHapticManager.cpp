#include "game/feedback/KestrowHapticManager.h"

#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "game/progress/StorageManager.h"
#include "platform/Platform.h"

namespace rv {
namespace {

void TraceHaptic(const char* operation) { Trace::Emit("haptic", "op", operation); }

}  // namespace

void KestrowHapticManager::Awake() { RegisterInstance(); }

void KestrowHapticManager::Start() {
    hasVibrator_ = Platform::Vibration().HasVibrator();
    switchReadFrom_ = nullptr;  // read it again for this device
    FollowStoredSwitch();
}

void KestrowHapticManager::Update() { FollowStoredSwitch(); }

void KestrowHapticManager::FollowStoredSwitch() {
    // Read again whenever anything in the store changed, so a switch flipped in the settings is
    // felt from the next frame on.
    const Preferences& store = Runtime::Current().Prefs();
    if (switchReadFrom_ == &store && switchReadAt_ == store.Changes()) return;
    switchReadFrom_ = &store;
    switchReadAt_ = store.Changes();
    const int stored = StorageManager::Instance->vibration();
    vibrationStatus = stored == 1 && !hasVibrator_ ? 0 : stored;
}

void KestrowHapticManager::LightImpact() {
    TraceHaptic("LightImpact");
    if (IsOn()) Platform::Vibration().Pulse20ms();
}

void KestrowHapticManager::MediumImpact() {
    TraceHaptic("MediumImpact");
    if (IsOn()) Platform::Vibration().Pulse15ms();
}

void KestrowHapticManager::ContinuousLightImpact(int count) {
    (void)count;  // the finish always gives its own short burst, whatever it is asked for
    TraceHaptic("ContinuousLightImpact");
    if (IsOn()) StartSequence(ContinuousLightImpactOverTime());
}

void KestrowHapticManager::ContinuousMediumImpactFast(int count) {
    (void)count;  // likewise the crash
    TraceHaptic("ContinuousMediumImpactFast");
    if (IsOn()) StartSequence(ContinuousMediumImpactFastOverTime());
}

void KestrowHapticManager::HeavyImpact() { TraceHaptic("HeavyImpact"); }

void KestrowHapticManager::ContinuousMediumImpact(int count) {
    TraceHaptic("ContinuousMediumImpact");
    if (IsOn()) StartSequence(BurstOverTime(count, kQuietStepSeconds, false));
}

void KestrowHapticManager::ContinuousHeavyImpact(int count) {
    TraceHaptic("ContinuousHeavyImpact");
    if (IsOn()) StartSequence(BurstOverTime(count, kQuietStepSeconds, false));
}

Sequence KestrowHapticManager::ContinuousLightImpactOverTime() {
    return BurstOverTime(kFinishPulses, kFinishSpacing, true);
}

Sequence KestrowHapticManager::ContinuousMediumImpactFastOverTime() {
    return BurstOverTime(kCrashPulses, kCrashSpacing, true);
}

Sequence KestrowHapticManager::BurstOverTime(int pulseCount, float spacing, bool vibrates) {
    // Runs to its end once begun, even if the switch is turned off meanwhile.
    for (int step = 0; step < pulseCount; ++step) {
        if (vibrates) Platform::Vibration().DefaultVibrate();
        co_await WaitSeconds{spacing};
    }
}

}  // namespace rv
