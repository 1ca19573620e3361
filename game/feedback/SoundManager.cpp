#include "game/feedback/SoundManager.h"

#include "engine/AudioSource.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/feedback/KestrowHapticManager.h"
#include "game/progress/StorageManager.h"

namespace rv {
namespace {

// Set field by field: a brace-built event copies each field once more, and the engine's pitch
// is traced at every change of speed.
void TraceSound(const char* operation) { Trace::Emit("sound", "op", operation); }

void TraceSound(const char* operation, float pitch) {
    if (!Trace::Enabled()) return;
    nlohmann::json event = Trace::Event("sound", "op", operation);
    event["pitch"] = pitch;
    Trace::Emit(std::move(event));
}

void MediumPulse() { KestrowHapticManager::Instance->MediumImpact(); }

// The same-numbered sound source on the copy of the object that carries `original`.
AudioSource* MatchingSource(const SceneObject& copy, const AudioSource& original) {
    const auto& originals = original.Object().Components();
    const auto& copies = copy.Components();
    size_t nth = 0;
    for (const auto& component : originals) {
        if (component.get() == &original) break;
        if (dynamic_cast<const AudioSource*>(component.get())) ++nth;
    }
    for (const auto& component : copies)
        if (auto* source = dynamic_cast<AudioSource*>(component.get()); source && nth-- == 0) return source;
    return nullptr;
}

}  // namespace

void SoundManager::Awake() {
    // The reloaded scene brings its own sound manager, which removes itself here; the one that
    // came first carries on through the load.
    RegisterInstance();
    idleCopies_.reserve(kIdleCopiesKept);
}

void SoundManager::Start() {
    if (!IsInstance()) return;
    audioEnabled = StorageManager::Instance->sound() == 1;
    waitForEndOfFrame = EndOfFrame{};
    PrepareCopies();
}

void SoundManager::PrepareCopies() {
    // A copy of each pick-up sound is made while the scene loads and waits as a finished one, so
    // the run's first passenger and first gift ring without making an object in the frame.
    for (int slot : {kCollectPassenger, kCollectCoin})
        if (AudioSource* source = SlotSource(slot)) idleCopies_.push_back(MakeCopyOf(*source));
}

void SoundManager::Update() {
    if (IsInstance()) GetRuntime().SetMasterVolume(audioEnabled ? 1.0f : 0.0f);
}

AudioSource* SoundManager::SlotSource(int slot) const {
    return slot < int(gameSounds.size()) ? gameSounds[size_t(slot)].Get() : nullptr;
}

void SoundManager::PlaySlot(int slot) {
    if (AudioSource* source = SlotSource(slot)) source->Play();
}

void SoundManager::PlayCopyOf(int slot, float pitchVal) {
    if (AudioSource* source = SlotSource(slot)) StartSequence(PlayAndDestroyAudioSource(*source, pitchVal));
}

void SoundManager::PlayCollectPassenger() {
    TraceSound("PlayCollectPassenger", kPassengerPitch);
    PlayCopyOf(kCollectPassenger, kPassengerPitch);
}

void SoundManager::PlayCollectCoin() {
    // Each gift rings a little higher than the last, in single precision as the ramp was tuned;
    // the pitch that passes the limit still plays, and the next gift starts low again.
    const float rise = float(continueCoin) * kCoinPitchStep;
    const float pitch = rise + kCoinPitchBase;
    continueCoin = pitch > kCoinPitchLimit ? 0 : continueCoin + 1;
    TraceSound("PlayCollectCoin", pitch);
    PlayCopyOf(kCollectCoin, pitch);
}

void SoundManager::PlayTrainEngine() {
    TraceSound("PlayTrainEngine");
    if (AudioSource* engine = SlotSource(kTrainEngine); engine && !engine->IsPlaying()) engine->Play();
}

void SoundManager::StopTrainEngine() {
    TraceSound("StopTrainEngine");
    if (AudioSource* engine = SlotSource(kTrainEngine); engine && engine->IsPlaying()) engine->Stop();
}

void SoundManager::ChangeTrainEnginePitch(float pitchVal) {
    TraceSound("ChangeTrainEnginePitch", pitchVal);
    // Braking can overshoot below zero for a step before the speed is clamped; keep the pitch.
    if (pitchVal < 0) return;
    if (AudioSource* engine = SlotSource(kTrainEngine)) engine->SetPitch(pitchVal);
}

void SoundManager::PlayHorn() {
    TraceSound("PlayHorn");
    PlaySlot(kHorn);
}

void SoundManager::PlayLevelComplete() {
    TraceSound("PlayLevelComplete");
    PlaySlot(kLevelComplete);
}

void SoundManager::PlayCrash() {
    TraceSound("PlayCrash");
    if (AudioSource* crash = SlotSource(kCrash); crash && !crash->IsPlaying()) crash->Play();
}

void SoundManager::PauseCrash() {
    TraceSound("PauseCrash");
    if (AudioSource* crash = SlotSource(kCrash); crash && crash->IsPlaying()) crash->Pause();
}

void SoundManager::PlayLevelCompleteHorn() {
    TraceSound("PlayLevelCompleteHorn");
    PlaySlot(kLevelCompleteHorn);
}

void SoundManager::PlayClick() {
    TraceSound("PlayClick");
    PlaySlot(kClick);
    MediumPulse();
}

void SoundManager::Click() { Instance->PlayClick(); }

void SoundManager::PlayGameOverMenu() {
    TraceSound("PlayGameOverMenu");
    PlaySlot(kGameOverMenu);
}

void SoundManager::PlayCountDown() {
    TraceSound("PlayCountDown");
    PlaySlot(kCountDown);
}

void SoundManager::PlayItemPurchase() {
    TraceSound("PlayItemPurchase");
    PlaySlot(kItemPurchase);
    MediumPulse();
}

SoundManager::PlayingCopy SoundManager::MakePlayingCopy(AudioSource& audioSource, float pitchVal) {
    PlayingCopy copy = TakeCopyOf(audioSource);
    ++copiesInUse_;
    if (AudioSource* source = copy.source.Get()) {
        source->SetPitch(pitchVal);
        source->Play();
    }
    return copy;
}

SoundManager::PlayingCopy SoundManager::TakeCopyOf(AudioSource& audioSource) {
    for (size_t i = 0; i < idleCopies_.size(); ++i) {
        PlayingCopy& idle = idleCopies_[i];
        if (idle.original.Get() != &audioSource || !idle.object || !idle.source) continue;
        PlayingCopy copy = idle;
        idleCopies_.erase(idleCopies_.begin() + static_cast<long>(i));
        // What a fresh copy would take from the original as it stands now.
        AudioSource& source = *copy.source;
        source.clip = audioSource.clip;
        source.volume = audioSource.volume;
        source.loop = audioSource.loop;
        return copy;
    }
    return MakeCopyOf(audioSource);
}

SoundManager::PlayingCopy SoundManager::MakeCopyOf(AudioSource& audioSource) {
    SceneObject* object = GetRuntime().Instantiate(audioSource.Object());
    AudioSource* source = MatchingSource(*object, audioSource);
    // Under the sound manager, which survives reloads, a pick-up sound rings out across them.
    object->SetParent(&Object(), true);
    return {object, source, &audioSource};
}

void SoundManager::GiveBack(const PlayingCopy& copy) {
    --copiesInUse_;
    if (!copy.object) return;
    if (AudioSource* source = copy.source.Get()) source->Stop();
    idleCopies_.push_back(copy);
}

Sequence SoundManager::PlayAndDestroyAudioSource(AudioSource& audioSource, float pitchVal) {
    PlayingCopy copy = MakePlayingCopy(audioSource, pitchVal);
    while (copy.source && copy.source->IsPlaying()) co_await waitForEndOfFrame;
    GiveBack(copy);
}

Sequence SoundManager::PlayAndDestroyAudioSource2(AudioSource& audioSource, float timeInSecs, float pitchVal) {
    PlayingCopy copy = MakePlayingCopy(audioSource, pitchVal);
    co_await WaitSeconds{timeInSecs};
    GiveBack(copy);
}

}  // namespace rv
