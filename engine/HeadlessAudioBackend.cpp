/*
 * Simulates playback by arithmetic alone: Play sets up a voice, Advance moves its head, and
 * IsPlaying and PlayHead read the outcome. Voices live in one vector and are named by index plus
 * one, so 0 is never a voice. DestroyVoice puts the number on a free list, from which CreateVoice
 * takes the latest first.
 */
#include "engine/HeadlessAudioBackend.h"

#include <cmath>

#include "engine/AudioClip.h"

namespace rv {

int HeadlessAudioBackend::CreateVoice() {
    if (!freeVoices_.empty()) {
        const int voice = freeVoices_.back();
        freeVoices_.pop_back();
        voices_[voice - 1] = Voice{true};
        return voice;
    }
    voices_.push_back(Voice{true});
    return static_cast<int>(voices_.size());
}

void HeadlessAudioBackend::DestroyVoice(int voice) {
    if (Voice* v = Find(voice)) {
        *v = Voice{};
        freeVoices_.push_back(voice);
    }
}

HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(int voice) {
    // Null for a number out of range or a destroyed voice, which makes the calls on it do nothing.
    return voice >= 1 && voice <= int(voices_.size()) && voices_[voice - 1].inUse ? &voices_[voice - 1] : nullptr;
}

const HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(int voice) const {
    return voice >= 1 && voice <= int(voices_.size()) && voices_[voice - 1].inUse ? &voices_[voice - 1] : nullptr;
}

void HeadlessAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                                bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    v->length = clip ? clip->LengthSeconds() : 0;
    v->playing = v->length > 0;  // nothing to play without a clip
    v->head = 0;
    v->volume = volume;
    v->pitch = pitch;
    v->loop = loop;
}

void HeadlessAudioBackend::Pause(int voice) {
    // The head stays where it is, while Stop rewinds it; Play starts again from 0 after either.
    if (Voice* v = Find(voice)) v->playing = false;
}

void HeadlessAudioBackend::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        v->playing = false;
        v->head = 0;
    }
}

void HeadlessAudioBackend::SetPitch(int voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = pitch;
}

void HeadlessAudioBackend::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

bool HeadlessAudioBackend::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing;
}

float HeadlessAudioBackend::PlayHead(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->head : 0;
}

void HeadlessAudioBackend::Advance(float realSeconds) {
    for (Voice& v : voices_) {
        if (!v.inUse || !v.playing) continue;
        // A negative pitch counts as 0: the head stands still and the voice goes on playing.
        v.head += realSeconds * std::max(0.0f, v.pitch);
        if (v.head < v.length) continue;
        // Looping keeps the overshoot: a 0.5 s clip whose head reaches 0.7 goes on from 0.2. The
        // length is above 0 here, since Play starts nothing shorter.
        if (v.loop)
            v.head = std::fmod(v.head, v.length);
        else
            v.playing = false;
    }
}

}  // namespace rv
