#pragma once
#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace rv {

// The popup over the train shop when a train costs more than the player holds.
class NotEnoughCoinsGUI : public Component, public SceneInstance<NotEnoughCoinsGUI, InstanceRule::FirstWins> {
public:
    void Awake() override;

    void CloseNotEnoughCoinsGUI();
};

}  // namespace rv
