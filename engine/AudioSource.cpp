/*
 * Forwards playback to the runtime's audio backend, which knows this source only by a voice number
 * that is requested on the first Play.
 */
#include "engine/AudioSource.h"

#include "engine/AudioBackend.h"
#include "engine/Runtime.h"

namespace rv {

int AudioSource::Voice() {
    if (!voice_) voice_ = GetRuntime().Audio().CreateVoice();
    return voice_;
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    // Before a voice exists the pitch is only stored; Play hands it over later.
    if (voice_) GetRuntime().Audio().SetPitch(voice_, pitch);
}

void AudioSource::Play() { GetRuntime().Audio().Play(Voice(), clip, volume, pitch_, loop); }

void AudioSource::Pause() {
    if (voice_) GetRuntime().Audio().Pause(voice_);
}

void AudioSource::Stop() {
    if (voice_) GetRuntime().Audio().Stop(voice_);
}

bool AudioSource::IsPlaying() const { return voice_ && GetRuntime().Audio().IsPlaying(voice_); }

// The voice number is left out, so the copy requests its own and never controls this source's
// playback.
std::unique_ptr<Component> AudioSource::Clone() const {
    auto copy = std::make_unique<AudioSource>();
    copy->clip = clip;
    copy->volume = volume;
    copy->loop = loop;
    copy->pitch_ = pitch_;
    return copy;
}

void AudioSource::OnDestroy() {
    if (voice_) GetRuntime().Audio().DestroyVoice(voice_);
    voice_ = 0;
}

}  // namespace rv
