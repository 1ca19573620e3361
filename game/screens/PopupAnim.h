#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace rv {

// Makes a widget or panel pop in: from scale zero up to its designed size, in real time, so it
// grows while the game is paused too. A screen holds a button back by leaving this component
// disabled and reveals it by enabling it.
class PopupAnim : public Component {
public:
    float popupTime = 0.3f;
    float delay = 0;
    bool isAutoDestroy = false;
    float timeToDestroy = 0;
    glm::vec3 initialScale{1.0f};

    // Also runs while the component is still disabled: the object is invisible and cannot be
    // tapped until the scale-in runs.
    void Awake() override;
    void OnEnable() override;

    // Grows from wherever the scale stands now, without going back to zero first.
    void DoPopupAnimation();
    Sequence ScaleOverTime(float time);
};

}  // namespace rv
