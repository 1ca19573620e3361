#pragma once
#include "engine/Component.h"

namespace rv {

// The 3D trains behind the shop screen, one direct child per shop item, named like it. Each
// time the pack is shown it shows only the train of the item being looked at.
class TrainShopTrainsPack : public Component {
public:
    void OnEnable() override;
};

}  // namespace rv
