#pragma once
#include <memory>
#include <vector>

#include "engine/AudioBackend.h"

namespace rv {

// Plays nothing aloud: each voice runs a play head on a virtual clock in real time and pitch,
// so a clip of 0.5 s at pitch 2 stops playing after 0.25 s and a looping one plays on.
class HeadlessAudioBackend : public AudioBackend {
public:
    HeadlessAudioBackend() {
        // The game's sound slots and the pick-up copies ringing at once, without growing mid-run.
        constexpr size_t kVoicesReserved = 64;
        voices_.reserve(kVoicesReserved);
        freeVoices_.reserve(kVoicesReserved);
    }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop) override;
    void Pause(int voice) override;
    void Stop(int voice) override;
    void SetPitch(int voice, float pitch) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void Advance(float realSeconds) override;

    float MasterVolume() const { return masterVolume_; }
    float PlayHead(int voice) const;

private:
    struct Voice {
        bool inUse = false, playing = false, loop = false;
        float length = 0, head = 0, pitch = 1, volume = 1;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::vector<Voice> voices_;
    std::vector<int> freeVoices_;
    float masterVolume_ = 1;
};

}  // namespace rv
