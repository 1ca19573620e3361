/*
 * Runs the haptic manager in a small runtime with a scripted vibrator in place of a real one, and
 * checks which vibrations reach it and when. HapticRig installs the vibrator and the stored switch
 * before it builds the managers. The tests then call the manager, step game time by kFrame and
 * read the pulses back. A change of the stored switch counts from the next frame, so a step has to
 * come between the change and the call that should notice it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/Platform.h"
#include "platform/ScriptedVibrationService.h"
#include "tests/game/feedback/SoundRig.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

using test::kFrame;

struct HapticRig {
    Runtime rt;
    // Borrowed, not owned: the service belongs to Platform from the constructor until the
    // destructor clears it.
    ScriptedVibrationService* vibrator = nullptr;
    SoundManager* sounds = nullptr;
    KestrowHapticManager* haptics = nullptr;

    // A null storedSwitch leaves the key unwritten, as on a fresh install, which a plain int could
    // not tell from a stored 0.
    explicit HapticRig(bool hasVibrator, const int* storedSwitch = nullptr) {
        auto service = std::make_unique<ScriptedVibrationService>(hasVibrator);
        // Taken before the move below, which leaves the unique_ptr empty.
        vibrator = service.get();
        Platform::SetVibration(std::move(service));
        // Written before the managers are built, so they start with the switch already in the
        // store.
        if (storedSwitch) rt.Prefs().SetInt(StorageManager::kVibrationKey, *storedSwitch);
        sounds = test::BuildSoundManager(rt);
        haptics = KestrowHapticManager::Instance.Get();
        rt.Step(kFrame);
    }
    // Platform's service outlives any one rig, so it is cleared here to keep the scripted vibrator
    // from reaching the next test.
    ~HapticRig() { Platform::SetVibration(nullptr); }

    size_t Pulses() const { return vibrator->Given().size(); }
    // Game time of each plain vibration given while stepping for `seconds`.
    std::vector<double> BurstTimes(double seconds) {
        std::vector<double> times;
        const double begin = rt.Time().time;
        // Pulses are noted before each step, so one given inside the call that started the burst
        // gets time 0. The count of pulses seen carries over from frame to frame, so each is timed
        // once. It starts at 0, so the rig must not have vibrated before the burst.
        for (size_t seen = 0; rt.Time().time - begin < seconds; rt.Step(kFrame))
            for (; seen < Pulses(); ++seen) times.push_back(rt.Time().time - begin);
        return times;
    }
};

// What one burst must give whatever count it is passed. askedFor differs from pulses, so a manager
// that used the argument would fail: the finish burst is asked for 20 and gives 3.
struct Burst {
    const char* name;
    void (KestrowHapticManager::*start)(int);
    int askedFor;
    size_t pulses;
    double spacing;
};

class HapticBurst : public ::testing::TestWithParam<Burst> {};

TEST_P(HapticBurst, GivesItsOwnCountOfPlainVibrationsItsSpacingApartInGameTime) {
    const Burst& burst = GetParam();
    HapticRig rig(true);
    (rig.haptics->*burst.start)(burst.askedFor);
    const std::vector<double> times = rig.BurstTimes(1.0);
    ASSERT_EQ(times.size(), burst.pulses) << "the count asked for is not used";
    EXPECT_EQ(times.front(), 0.0) << "the first pulse comes inside the call";
    // Pulses fall on frames, so a gap may exceed the spacing by less than one frame. The small
    // allowance below it is for rounding.
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], burst.spacing - 1e-6);
        EXPECT_LT(times[i] - times[i - 1], burst.spacing + kFrame);
    }
    for (VibrationKind kind : rig.vibrator->Given()) EXPECT_EQ(kind, VibrationKind::Default);
}

INSTANTIATE_TEST_SUITE_P(KestrowHapticManager, HapticBurst,
                         ::testing::Values(Burst{"finish", &KestrowHapticManager::ContinuousLightImpact, 20, 3, 0.1},
                                           Burst{"crash", &KestrowHapticManager::ContinuousMediumImpactFast, 99, 5,
                                                 0.03}),
                         [](const auto& info) { return std::string(info.param.name); });

// When stored is false the value is ignored and the key is never written; the switch then counts
// as on.
struct Setting {
    const char* name;
    bool hasVibrator;
    bool stored;
    int value;
    bool felt;
};

class HapticSwitch : public ::testing::TestWithParam<Setting> {};

TEST_P(HapticSwitch, DecidesWhetherAnyOperationIsFelt) {
    const Setting& c = GetParam();
    HapticRig rig(c.hasVibrator, c.stored ? &c.value : nullptr);
    test::TraceCapture trace;
    rig.haptics->LightImpact();
    rig.haptics->MediumImpact();
    rig.haptics->ContinuousLightImpact(20);
    rig.haptics->ContinuousMediumImpactFast(20);
    test::StepSeconds(rig.rt, 1.0);
    // One pulse each from the light and medium impacts, three from the finish burst and five from
    // the crash burst, ten in all. Both bursts start in the same frame, so this also shows that
    // neither cancels the other.
    EXPECT_EQ(rig.Pulses(), c.felt ? 2u + 3u + 5u : 0u);
    EXPECT_EQ(trace.Of("haptic").size(), 4u) << "every call is traced, felt or not";
}

INSTANTIATE_TEST_SUITE_P(KestrowHapticManager, HapticSwitch,
                         ::testing::Values(Setting{"freshInstall", true, false, 0, true},
                                           Setting{"on", true, true, 1, true}, Setting{"off", true, true, 0, false},
                                           Setting{"onWithoutVibrator", false, true, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KestrowHapticManager, SwitchingOffMidBurstLetsItFinishAndSilencesTheNextFrame) {
    HapticRig rig(true);
    rig.haptics->ContinuousMediumImpactFast(1);
    StorageManager::Instance->vibration(0);
    rig.rt.Step(kFrame);
    rig.haptics->LightImpact();
    test::StepSeconds(rig.rt, 0.5);
    // The burst's five pulses all arrive although the switch went off after its start. The light
    // impact a frame later adds nothing, or there would be six.
    EXPECT_EQ(rig.Pulses(), 5u);
}

// The switch is read again after whatever changes the store, each change a frame apart.
struct SwitchChanges {
    const char* name;
    std::vector<std::function<void(Preferences&)>> changes;
    bool felt;
};

class HapticSwitchChanges : public ::testing::TestWithParam<SwitchChanges> {};

TEST_P(HapticSwitchChanges, AreFeltFromTheNextFrame) {
    HapticRig rig(true);
    for (const auto& change : GetParam().changes) {
        change(rig.rt.Prefs());
        rig.rt.Step(kFrame);
    }
    rig.haptics->LightImpact();
    EXPECT_EQ(rig.Pulses(), GetParam().felt ? 1u : 0u);
}

void Switch(Preferences& store, int value) { store.SetInt(StorageManager::kVibrationKey, value); }
// Changes the store without touching the switch.
void OtherKey(Preferences& store) { store.SetInt(StorageManager::kCoinsKey, 7); }

// Writes to another key must neither hide a later change of the switch nor undo an earlier one.
// Deleting the key brings back the default, which is on.
INSTANTIATE_TEST_SUITE_P(
    KestrowHapticManager, HapticSwitchChanges,
    ::testing::Values(
        SwitchChanges{"offThenOn", {[](Preferences& p) { Switch(p, 0); }, [](Preferences& p) { Switch(p, 1); }}, true},
        SwitchChanges{"offAfterOtherWrites", {OtherKey, OtherKey, [](Preferences& p) { Switch(p, 0); }}, false},
        SwitchChanges{"offThenOtherWrites", {[](Preferences& p) { Switch(p, 0); }, OtherKey, OtherKey}, false},
        SwitchChanges{
            "offThenForgotten",
            {[](Preferences& p) { Switch(p, 0); }, [](Preferences& p) { p.DeleteKey(StorageManager::kVibrationKey); }},
            true}),
    [](const auto& info) { return std::string(info.param.name); });

// The click's pulse comes through the sound manager and the other straight from the haptic
// manager. No frame is stepped, so both must be given inside the calls, in this order.
TEST(KestrowHapticManager, AClickGivesOne15msPulseAndAPickUpOne20msPulse) {
    HapticRig rig(true);
    rig.sounds->PlayClick();
    rig.haptics->LightImpact();
    EXPECT_EQ(rig.vibrator->Given(), (std::vector<VibrationKind>{VibrationKind::Pulse15ms, VibrationKind::Pulse20ms}));
}

}  // namespace
}  // namespace rv
