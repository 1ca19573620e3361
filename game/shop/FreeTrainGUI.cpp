#include "game/shop/FreeTrainGUI.h"

#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "game/feedback/SoundManager.h"
#include "game/progress/StorageManager.h"
#include "game/screens/AdAvailibilityChecker.h"
#include "game/screens/PanelSwitch.h"
#include "game/screens/RewardedVideo.h"
#include "game/shop/BoughtItemsList.h"
#include "game/shop/TrainIcon.h"
#include "platform/Platform.h"

namespace rv {

void FreeTrainGUI::Awake() { RegisterInstance(); }

void FreeTrainGUI::ShowUnlockItemUI(const std::string& val, int currentLevel) {
    trainItemName = val;
    if (trainImage) TrainIcon::ShowIn(trainImage->Object(), val);
    if (currentLevel <= kHighestFreeLevel) return;
    isEquipWithAd = true;
    if (adIcon) adIcon->SetActive(true);
    if (adAvailibilityChecker) adAvailibilityChecker->SetEnabled(true);
}

void FreeTrainGUI::Equip() {
    SoundManager::Click();
    if (!isEquipWithAd) {
        RewardSuccessful();
        return;
    }
    if (Platform::Ads().IsRewardedVideoAvailable())
        ShowRewardedVideoFor(*this);
    else
        RewardFail();
}

void FreeTrainGUI::CompleteMethod(bool completed, const std::string&) {
    if (completed)
        RewardSuccessful();
    else
        RewardFail();
}

void FreeTrainGUI::RewardSuccessful() {
    SoundManager::Instance->PlayItemPurchase();
    BoughtItemsList::Append(trainItemName);
    StorageManager::Instance->selectedItem(trainItemName);
    Hide();
}

void FreeTrainGUI::RewardFail() { Hide(); }

void FreeTrainGUI::NoThanks() {
    SoundManager::Click();
    // A gift is kept even when declined; an advertisement's train is not.
    if (!isEquipWithAd) BoughtItemsList::Append(trainItemName);
    Hide();
}

void FreeTrainGUI::Hide() { PanelSwitch::Set(this, "FreeTrainGUI", false); }

}  // namespace rv
