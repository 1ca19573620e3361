#include "game/shop/ShopItem.h"

#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/progress/StorageManager.h"
#include "game/shop/BoughtItemsList.h"
#include "game/shop/TrainIcon.h"

namespace rv {

namespace {
SceneObject* Child(const SceneObject& item, int index) {
    return index < item.ChildCount() ? item.GetChild(index) : nullptr;
}

// A tag shows its text on its own first child.
void ShowTag(SceneObject* tag, const std::string& text) {
    if (!tag) return;
    if (Text* label = tag->ChildCount() > 0 ? tag->GetChild(0)->GetComponent<Text>() : nullptr) label->text = text;
    tag->SetActive(true);
}

void Hide(SceneObject* object) {
    if (object) object->SetActive(false);
}
}  // namespace

void ShopItem::OnEnable() {
    if (!BoughtItemsList::IsBought(Object().Name())) return;
    ShowUnlockedLook();
    isUnlocked = true;
}

std::vector<std::string> ShopItem::GetBoughtItemsNames() const { return BoughtItemsList::StoredNames(); }

void ShopItem::Setup(bool isUnlockForCoins_param, int purchaseValue_param) {
    isUnlockForCoins = isUnlockForCoins_param;
    purchaseValue = purchaseValue_param;
    if (isUnlockForCoins) {
        ShowTag(Child(Object(), kPriceTagChild), std::to_string(purchaseValue));
        return;
    }
    if (isUnlocked) return;
    const int level = StorageManager::Instance->level();
    ShowTag(Child(Object(), kLevelTagChild),
            level < purchaseValue ? kLevelPrefix + std::to_string(purchaseValue) : std::string(kReachedText));
}

void ShopItem::ShowIconAtFullAlpha() const {
    if (SceneObject* icon = Child(Object(), kIconChild)) TrainIcon::SetAlpha(*icon, 1.0f);
}

void ShopItem::ShowUnlockedLook() const {
    ShowIconAtFullAlpha();
    Hide(Child(Object(), kPriceTagChild));
    Hide(Child(Object(), kLevelTagChild));
}

}  // namespace rv
