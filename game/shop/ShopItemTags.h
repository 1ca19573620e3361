#pragma once
#include "engine/Component.h"

namespace rv {

// Sits on the parent of the shop items and writes every item's tags (ShopItem::Setup with the
// item's own values) when the shop is first shown: the level tags depend on the stored level,
// which the scene only knows once it is running. Its Awake comes before the items' own
// activation, so a bought item still ends with its unlocked look.
class ShopItemTags : public Component {
public:
    void Awake() override;
};

}  // namespace rv
