#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"
#include "engine/Sequence.h"

namespace rv {

class AudioSource;
class SceneObject;

// The one place that plays the game's sounds, from a fixed array of slots. It survives scene
// reloads, so the gift pitch ramp and any pick-up sound still ringing carry on across runs.
class SoundManager : public Component, public SceneInstance<SoundManager, InstanceRule::FirstSurvivesLoads> {
public:
    // Slots of gameSounds.
    enum Slot : int {
        kCollectPassenger = 0,
        kTrainEngine = 1,
        kHorn = 2,
        kLevelComplete = 3,
        kCrash = 4,
        kLevelCompleteHorn = 5,
        kCollectCoin = 6,
        kClick = 7,
        kGameOverMenu = 8,
        kCountDown = 9,
        kItemPurchase = 10,
        kSlotCount = 11,
    };

    std::vector<Ref<AudioSource>> gameSounds;
    static inline bool audioEnabled = true;
    int continueCoin = 0;
    EndOfFrame waitForEndOfFrame{};

    static constexpr float kPassengerPitch = 0.5f;
    static constexpr float kCoinPitchBase = 0.8f;
    static constexpr float kCoinPitchStep = 0.005f;
    static constexpr float kCoinPitchLimit = 1.3f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayCollectPassenger();
    void PlayCollectCoin();
    void PlayTrainEngine();
    void StopTrainEngine();
    void ChangeTrainEnginePitch(float pitchVal);
    void PlayHorn();
    void PlayLevelComplete();
    void PlayCrash();
    void PauseCrash();
    void PlayLevelCompleteHorn();
    void PlayClick();
    void PlayGameOverMenu();
    void PlayCountDown();
    void PlayItemPurchase();
    // How many copies are ringing or have just been taken to ring.
    int CopiesInUse() const { return copiesInUse_; }

    // PlayClick on the sound manager: every button handler begins so.
    static void Click();

    // Rings a copy of the source at the pitch until it ends, so that pick-ups overlap.
    Sequence PlayAndDestroyAudioSource(AudioSource& audioSource, float pitchVal);
    Sequence PlayAndDestroyAudioSource2(AudioSource& audioSource, float timeInSecs, float pitchVal);

private:
    AudioSource* SlotSource(int slot) const;
    void PlaySlot(int slot);
    void PlayCopyOf(int slot, float pitchVal);
    struct PlayingCopy {
        Ref<SceneObject> object;
        Ref<AudioSource> source;
        Ref<AudioSource> original;
    };
    PlayingCopy MakePlayingCopy(AudioSource& audioSource, float pitchVal);
    PlayingCopy TakeCopyOf(AudioSource& audioSource);
    PlayingCopy MakeCopyOf(AudioSource& audioSource);
    void PrepareCopies();
    void GiveBack(const PlayingCopy& copy);
    // Copies that have finished ringing, kept under the sound manager to ring again: a pick-up's
    // sound is then played without making an object.
    std::vector<PlayingCopy> idleCopies_;
    static constexpr size_t kIdleCopiesKept = 32;  // room for more pick-ups ringing at once than a run meets
    int copiesInUse_ = 0;
};

}  // namespace rv
