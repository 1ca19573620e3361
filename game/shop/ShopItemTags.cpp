/*
 * Passes each child's own ShopItem values back through Setup; children without a ShopItem, such as
 * the marker, are skipped.
 */
#include "game/shop/ShopItemTags.h"

#include "engine/SceneObject.h"
#include "game/shop/ShopItem.h"

namespace rv {

void ShopItemTags::Awake() {
    for (SceneObject* child : Object().Children())
        if (ShopItem* item = child->GetComponent<ShopItem>()) item->Setup(item->isUnlockForCoins, item->purchaseValue);
}

}  // namespace rv
