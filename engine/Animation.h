#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace rv {

// One key of a clip: the local position and scale of the animated object at a time.
struct AnimationKey {
    float time = 0;
    glm::vec3 localPosition{0};
    glm::vec3 localScale{1};
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationKey> keys;  // in time order
    bool animatesPosition = true;
    bool animatesScale = true;
};

// Named clips that move and scale their object over time; Play() plays the default clip.
class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;

    void Play();
    bool Play(const std::string& clipName);
    bool IsPlaying() const { return playing_ != nullptr; }
    const std::string& PlayingClip() const;

    void Update() override;

private:
    void Apply(const AnimationClip& clip, float time);
    const AnimationClip* playing_ = nullptr;
    float time_ = 0;
};

}  // namespace rv
