#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace rv {

// The revive offer after a crash, shown while game time is stopped. The level flow opens it
// and starts its countdown through Instance.
class OneLastChanceGUI : public Component {
public:
    static inline Ref<OneLastChanceGUI> Instance;

    void Awake() override;

    // The countdown, in real time; the level flow starts it right after showing the offer.
    Sequence LoseTime();
    void StartOneLastChanceGUI();
};

}  // namespace rv
