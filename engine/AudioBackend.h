#pragma once
#include <memory>

namespace rv {

class AudioClip;

// What plays the sound sources: OpenAL in the front ends, a virtual clock headless.
// Voices are numbered by the backend; 0 is no voice.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    virtual void Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                      bool loop) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Moves the backend's clock on by a frame of real time.
    virtual void Advance(float realSeconds) = 0;
};

}  // namespace rv
