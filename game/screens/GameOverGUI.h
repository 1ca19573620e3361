#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

// Shown after a crash that no revive follows; retry is the only way on.
class GameOverGUI : public Component {
public:
    static inline Ref<GameOverGUI> Instance;

    void Awake() override;

    void OnRetryButtonClick();
};

}  // namespace rv
