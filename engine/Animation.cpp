/*
 * Moves and scales the object along keyframes: Play looks up a clip and poses the object at time
 * 0, then Update advances the clock and poses it again until the last key's time is reached.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace rv {

void Animation::Play() { Play(defaultClip.empty() && !clips.empty() ? clips.front().name : defaultClip); }

bool Animation::Play(const std::string& clipName) {
    auto it = std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == clipName; });
    if (it == clips.end()) return false;
    // Points into clips, so that vector must not be resized or reordered while a clip plays.
    playing_ = &*it;
    time_ = 0;
    Apply(*playing_, 0);
    return true;
}

const std::string& Animation::PlayingClip() const {
    static const std::string none;
    return playing_ ? playing_->name : none;
}

void Animation::Update() {
    if (!playing_) return;
    time_ += Time::DeltaTime();
    Apply(*playing_, time_);
    // Tested after Apply, so a frame that overshoots the end still leaves the object on the last
    // key.
    if (playing_->keys.empty() || time_ >= playing_->keys.back().time) playing_ = nullptr;
}

void Animation::Apply(const AnimationClip& clip, float time) {
    if (clip.keys.empty()) return;
    auto next = std::find_if(clip.keys.begin(), clip.keys.end(), [&](const AnimationKey& k) { return k.time > time; });
    AnimationKey key;
    if (next == clip.keys.begin()) {
        key = clip.keys.front();
    } else if (next == clip.keys.end()) {
        key = clip.keys.back();
    } else {
        // Between keys at times 1 and 3, time 1.5 gives f = 0.25, a quarter of the way to the
        // later key.
        const AnimationKey& a = *(next - 1);
        const float f = (time - a.time) / std::max(1e-6f, next->time - a.time);
        key.localPosition = glm::mix(a.localPosition, next->localPosition, f);
        key.localScale = glm::mix(a.localScale, next->localScale, f);
    }
    Transform& t = GetTransform();
    if (clip.animatesPosition) t.SetLocalPosition(key.localPosition);
    if (clip.animatesScale) t.SetLocalScale(key.localScale);
}

}  // namespace rv
