#pragma once
#include <memory>

#include "engine/Component.h"

namespace rv {

class AudioClip;

// Plays one clip with its own volume, pitch and loop setting. Play always starts from the
// beginning; a source is playing while started and not paused, stopped or finished.
class AudioSource final : public Component {
public:
    AudioSource() { RunsNoFrameHooks(); }
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;

    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;

    std::unique_ptr<Component> Clone() const override;
    void OnDestroy() override;

private:
    int Voice();
    float pitch_ = 1.0f;
    int voice_ = 0;
};

}  // namespace rv
