#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

// The train shop screen, opened from the main menu and left by reloading the scene.
class TrainGUI : public Component {
public:
    static inline Ref<TrainGUI> Instance;

    void Awake() override;

    void CloseTrainShop();
};

}  // namespace rv
