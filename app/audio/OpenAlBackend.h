#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/AudioBackend.h"

namespace rv {

// The sound sources played through OpenAL. Each voice holds one AL source from a pool that
// is handed round again as voices come and go; each clip becomes one AL buffer at its first
// play and is freed once no one holds the clip; the master volume is the listener's gain.
class OpenAlBackend : public AudioBackend {
public:
    // The default output device. Without one the game plays silent: a headless backend, so
    // the sources still end on time, and one warning in the log.
    static std::unique_ptr<AudioBackend> OpenDefault();

    // Plays on a device opened by the caller, which this backend then closes; null when no
    // context can be made on it. Tests use OpenAL Soft's loopback device with its attributes.
    static std::unique_ptr<OpenAlBackend> OnDevice(ALCdevice* device, const ALCint* contextAttributes);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop) override;
    void Pause(int voice) override;
    void Stop(int voice) override;
    void SetPitch(int voice, float pitch) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetMasterVolume(float volume) override;
    void Advance(float realSeconds) override;

    int SourcesMade() const { return sourcesMade_; }
    size_t BuffersHeld() const { return buffers_.size(); }

private:
    struct Voice {
        bool inUse = false;
        ALuint source = 0;  // 0 when the device had no source left: the voice stays silent
        std::shared_ptr<const AudioClip> clip;
    };
    struct Buffer {
        ALuint name = 0;
        std::weak_ptr<const AudioClip> clip;
    };

    OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    ALuint TakeSource();
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ForgetReleasedClips();

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<Voice> voices_;
    std::vector<int> freeVoices_;
    std::vector<ALuint> spareSources_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<int16_t> pcmScratch_;
    int sourcesMade_ = 0;
    bool warnedNoSource_ = false;
    unsigned framesSinceSweep_ = 0;
};

}  // namespace rv
