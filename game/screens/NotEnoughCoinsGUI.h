#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

// The popup over the train shop when a train costs more than the player holds.
class NotEnoughCoinsGUI : public Component {
public:
    static inline Ref<NotEnoughCoinsGUI> Instance;

    void Awake() override;

    void CloseNotEnoughCoinsGUI();
};

}  // namespace rv
