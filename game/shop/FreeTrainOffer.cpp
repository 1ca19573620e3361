#include "game/shop/FreeTrainOffer.h"

#include "engine/SceneObject.h"
#include "game/flow/KestrowGameManager.h"
#include "game/progress/StorageManager.h"
#include "game/screens/GUIManager.h"
#include "game/shop/BoughtItemsList.h"
#include "game/shop/FreeTrainGUI.h"
#include "game/shop/ShopItem.h"
#include "game/shop/TrainGUI.h"

namespace rv {

ShopItem* FreeTrainOffer::DueItem(int level) {
    // The shop screen is still hidden, but its items and their values are laid out already.
    const TrainGUI* shop = GUIManager::Instance->trainGUI.Get();
    const SceneObject* items = shop ? shop->itemsParent.Get() : nullptr;
    if (!items) return nullptr;
    for (SceneObject* child : items->Children()) {
        ShopItem* item = child->GetComponent<ShopItem>();
        if (item && !item->isUnlockForCoins && item->purchaseValue == level &&
            !BoughtItemsList::IsBought(child->Name()))
            return item;
    }
    return nullptr;
}

void FreeTrainOffer::Start() {
    const int level = StorageManager::Instance->level();
    ShopItem* item = DueItem(level);
    FreeTrainGUI* offer = GUIManager::Instance->freeTrainGUI.Get();
    if (!item || !offer) return;
    offer->ShowUnlockItemUI(item->Object().Name(), item->purchaseValue);
    GUIManager::Instance->ShowFreeTrainGUI();
    StartSequence(ReloadWhenTheTrainChanges(&offer->Object(), StorageManager::Instance->selectedItem()));
}

// Resumes in the frame in which the offer closed, so the reload comes at that frame's end.
Sequence FreeTrainOffer::ReloadWhenTheTrainChanges(Ref<SceneObject> panel, std::string loadedTrain) {
    while (panel && panel->ActiveInHierarchy()) co_await NextFrame{};
    const bool changed = StorageManager::Instance && StorageManager::Instance->selectedItem() != loadedTrain;
    if (changed && KestrowGameManager::Instance) KestrowGameManager::Instance->Reload();
}

}  // namespace rv
