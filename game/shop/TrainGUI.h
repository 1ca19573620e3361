#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"

namespace rv {

class CoinValue;
class SceneObject;
class ShopItem;

// The train shop screen, opened from the main menu and left by reloading the scene. The
// player looks at a train by tapping its item (the marker and the preview follow every tap)
// and unlocks it by coins, by reaching its level, or for the higher levels by a watched
// advertisement; the stored selection changes only to a train that is bought.
class TrainGUI : public Component, public SceneInstance<TrainGUI, InstanceRule::FirstWins> {
public:
    static constexpr int kHighestFreeLevel = 6;  // level items above this need an advertisement
    static constexpr float kMarkerX = -150, kMarkerY = 150;

    Ref<SceneObject> unlockButton;
    Ref<SceneObject> adFreeTrainButton;
    Ref<SceneObject> freeTrainMessage;
    Ref<SceneObject> selectedIcon;
    Ref<CoinValue> coinCountScript;
    Ref<SceneObject> itemsParent;
    Ref<SceneObject> trainShopTrainPack;
    Ref<SceneObject> trainlist;
    Ref<SceneObject> selectedTransform;
    std::string selectedItem;

    void Awake() override;
    void Start() override;

    void ClickShopItem(SceneObject& shopItem);
    void ClickUnlockButton();
    void FreeTrainAdUnlock();
    void CloseTrainShop();

    void SetupTrainGUI();
    void UpdateTrainShopTrainPack();
    void DisableAllButton();
    std::vector<std::string> GetBoughtItemsNames() const;
    void CompleteMethod(bool completed, const std::string& advertiser);
    void RewardSuccessful();
    void RewardFail();

private:
    SceneObject* ItemNamed(const std::string& name) const;
    ShopItem* LookedAtItem() const;
    void PlaceMarkerOn(SceneObject& item);
    void UnlockAndSelect(const std::string& name);
    static void StoreSelection(const std::string& name);
};

}  // namespace rv
