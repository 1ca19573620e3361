#pragma once
#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace rv {

// Shown after a crash that no revive follows; retry is the only way on.
class GameOverGUI : public Component, public SceneInstance<GameOverGUI, InstanceRule::FirstWins> {
public:
    void Awake() override;

    void OnRetryButtonClick();
};

}  // namespace rv
