#include "game/shop/FreeTrainMessage.h"

#include <string>

#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/progress/StorageManager.h"
#include "game/shop/ShopItem.h"
#include "game/shop/TrainGUI.h"

namespace rv {

void FreeTrainMessage::OnEnable() {
    const TrainGUI* shop = TrainGUI::Instance.Get();
    const SceneObject* looked = shop ? shop->selectedTransform.Get() : nullptr;
    const ShopItem* item = looked ? looked->GetComponent<ShopItem>() : nullptr;
    if (!item) return;
    const int required = item->purchaseValue;
    if (progressImg) progressImg->fillAmount = kLeastFill;
    // The number named is the required level itself, although the item is reachable once the
    // level before it is finished.
    if (progressMessage) progressMessage->text = kPrefix + std::to_string(required);
    const int level = StorageManager::Instance->level();
    if (level >= 2 && progressImg && required != 0) progressImg->fillAmount = float(level) / float(required);
}

}  // namespace rv
