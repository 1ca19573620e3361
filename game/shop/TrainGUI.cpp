/*
 * Carries a tap on a shop item through to a stored selection. selectedTransform is the item looked
 * at and is shared with the preview pack, which reads it each time it is switched on. A tap on a
 * bought train stores it at once, while a tap on another train shows one unlock control or, for a
 * low level already reached, unlocks it directly. Coins, gift and advertisement all end alike: the
 * name joins the bought list, becomes the stored selection, and the item takes its unlocked look.
 */
#include "game/shop/TrainGUI.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "game/feedback/SoundManager.h"
#include "game/flow/KestrowGameManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/progress/CoinValue.h"
#include "game/progress/StorageManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/RewardedVideo.h"
#include "game/shop/BoughtItemsList.h"
#include "game/shop/ShopItem.h"
#include "game/train/CameraFollow.h"
#include "platform/Platform.h"

namespace rv {

namespace {
// An unset reference is skipped, so a control may be left out.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

int StoredLevel() { return StorageManager::Instance->level(); }
int StoredCoins() { return StorageManager::Instance->coins(); }
}  // namespace

void TrainGUI::Awake() { RegisterInstance(); }

void TrainGUI::Start() {
    // Before any preview train comes to life: a preview must not bind itself to the run.
    LevelGenerator::Instance->isTrainShopOpened = true;
    SetupTrainGUI();
    CameraFollow::Instance->ActivateTrainShop();
}

void TrainGUI::SetupTrainGUI() {
    selectedItem = StorageManager::Instance->selectedItem();
    SceneObject* item = ItemNamed(selectedItem);
    if (!item) {
        // An old or damaged store: the level flow drives the first train then, so show that one.
        Log::Warning("The selected train \"" + selectedItem + "\" is not in the shop; showing " +
                     StorageManager::kDefaultTrainItem + " instead");
        selectedItem = StorageManager::kDefaultTrainItem;
        item = ItemNamed(selectedItem);
    }
    // Assigned even when null: the pack then finds no item looked at and shows no train.
    selectedTransform = item;
    UpdateTrainShopTrainPack();
    if (!item) return;
    PlaceMarkerOn(*item);
    if (const ShopItem* shown = item->GetComponent<ShopItem>()) shown->ShowIconAtFullAlpha();
}

void TrainGUI::UpdateTrainShopTrainPack() {
    if (!trainShopTrainPack) return;
    // Showing the pack again is what makes it pick the train of the item looked at.
    trainShopTrainPack->SetActive(false);
    trainShopTrainPack->SetActive(true);
}

void TrainGUI::ClickShopItem(SceneObject& shopItem) {
    SoundManager::Click();
    // Must come before the pack is shown again, since the pack reads it while being enabled.
    selectedTransform = &shopItem;
    UpdateTrainShopTrainPack();
    const std::string& name = shopItem.Name();
    // selectedItem is left as it was here; hiding the controls keeps the unlock button from buying
    // that earlier name.
    if (BoughtItemsList::IsBought(name)) {
        DisableAllButton();
        StoreSelection(name);
    } else if (ShopItem* item = shopItem.GetComponent<ShopItem>()) {
        selectedItem = name;
        DisableAllButton();
        // At stored level 4 an item of level 5 shows the progress message, and at level 5 it is
        // unlocked at once. An item of level 8 reached at level 8 still shows the advertisement
        // button, because 8 is above 6.
        if (item->isUnlockForCoins) {
            Show(unlockButton, true);
        } else if (StoredLevel() < item->purchaseValue) {
            Show(freeTrainMessage, true);
        } else if (item->purchaseValue > kHighestFreeLevel) {
            Show(adFreeTrainButton, true);
        } else {
            UnlockAndSelect(name);  // reached, and low enough to be a gift: no sound but the click
        }
    }
    PlaceMarkerOn(shopItem);
}

void TrainGUI::ClickUnlockButton() {
    const ShopItem* item = LookedAtItem();
    if (!item) return;
    // An equal balance is enough: 1000 coins buy an item of 1000 and leave 0, while 999 lead to
    // the not-enough-coins screen with nothing changed.
    if (StoredCoins() < item->purchaseValue) {
        SoundManager::Click();
        GUIManager::Instance->ShowNotEnoughCoinsGUI();
        return;
    }
    SoundManager::Instance->PlayItemPurchase();
    // UpdateCoinValue takes no amount, so the new balance has to be stored before it is called.
    StorageManager::Instance->coins(StoredCoins() - item->purchaseValue);
    DisableAllButton();
    if (coinCountScript) coinCountScript->UpdateCoinValue();
    // Appending before selecting keeps the stored selection from naming a train not yet bought.
    BoughtItemsList::Append(selectedItem);
    StoreSelection(selectedItem);
    item->ShowUnlockedLook();
}

void TrainGUI::FreeTrainAdUnlock() {
    SoundManager::Click();
    // With no video ready the tap only clicks, and the button stays for another try.
    if (Platform::Ads().IsRewardedVideoAvailable()) ShowRewardedVideoFor(*this);
}

void TrainGUI::CompleteMethod(bool completed, const std::string&) {
    if (completed)
        RewardSuccessful();
    else
        RewardFail();
}

void TrainGUI::RewardSuccessful() {
    // With no item looked at there is nothing to unlock, so no sound plays and nothing is stored.
    if (!selectedTransform) return;
    SoundManager::Instance->PlayItemPurchase();
    DisableAllButton();
    UnlockAndSelect(selectedTransform->Name());
}

void TrainGUI::RewardFail() {}  // the button stays for another try

void TrainGUI::CloseTrainShop() {
    // The shop is left by loading the scene again, which picks up the train now selected.
    SoundManager::Click();
    KestrowGameManager::Instance->Reload();
}

void TrainGUI::DisableAllButton() {
    Show(unlockButton, false);
    Show(adFreeTrainButton, false);
    Show(freeTrainMessage, false);
}

std::vector<std::string> TrainGUI::GetBoughtItemsNames() const { return BoughtItemsList::StoredNames(); }

SceneObject* TrainGUI::ItemNamed(const std::string& name) const {
    return itemsParent ? itemsParent->FindChild(name) : nullptr;
}

ShopItem* TrainGUI::LookedAtItem() const {
    return selectedTransform ? selectedTransform->GetComponent<ShopItem>() : nullptr;
}

void TrainGUI::PlaceMarkerOn(SceneObject& item) {
    if (!selectedIcon) return;
    // A tile's half side is 140, so at (-150, 150) the marker's centre lies 10 units beyond the
    // top left corner both ways.
    selectedIcon->SetParent(&item, false);
    selectedIcon->GetTransform().SetLocalPosition({kMarkerX, kMarkerY, 0});
}

// The look is applied through selectedTransform, so callers must pass the name of the item looked
// at.
void TrainGUI::UnlockAndSelect(const std::string& name) {
    BoughtItemsList::Append(name);
    StoreSelection(name);
    if (const ShopItem* item = LookedAtItem()) item->ShowUnlockedLook();
}

void TrainGUI::StoreSelection(const std::string& name) { StorageManager::Instance->selectedItem(name); }

}  // namespace rv
