#pragma once
#include "engine/Component.h"

namespace rv {

// Marks where the camera stands while the train shop is open: on creation it hands its object
// to the chase camera as the shop's viewpoint, the way the editor would have set it.
class TrainShopViewpoint : public Component {
public:
    void Awake() override;
};

}  // namespace rv
