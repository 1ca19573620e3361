#include "game/screens/PopupAnim.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace rv {

void PopupAnim::Awake() {
    initialScale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void PopupAnim::OnEnable() {
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    StartSequence(ScaleOverTime(popupTime));
}

void PopupAnim::DoPopupAnimation() { StartSequence(ScaleOverTime(popupTime)); }

// Each step closes the fraction elapsed / time of the gap that is left, so the growth is quick at
// first and eases out, ending at or a hair below the designed size. A step waits as long as it
// counts, so the scale-in lasts at least `time` of real time.
Sequence PopupAnim::ScaleOverTime(float time) {
    co_await WaitRealSeconds{delay};
    float elapsed = 0;
    do {
        const float fraction = time > 0 ? std::clamp(elapsed / time, 0.0f, 1.0f) : 1.0f;
        const glm::vec3 current = GetTransform().LocalScale();
        GetTransform().SetLocalScale(current + (initialScale - current) * fraction);
        const float frame = Time::UnscaledDeltaTime();
        elapsed += frame;
        co_await WaitRealSeconds{frame};
    } while (elapsed <= time);
    if (!isAutoDestroy) co_return;
    co_await WaitSeconds{timeToDestroy};
    Object().SetActive(false);
}

}  // namespace rv
