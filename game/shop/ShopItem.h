#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace rv {

// One train on the shop screen, named by its train item name. Its children, by index: 0 the
// train's icon, 1 the price tag, 2 the level tag, each tag with its text as its own child 0.
// A coin item is bought for `purchaseValue` coins; a level item becomes reachable at stored
// level `purchaseValue`.
class ShopItem : public Component {
public:
    static constexpr int kIconChild = 0, kPriceTagChild = 1, kLevelTagChild = 2;
    static constexpr const char* kLevelPrefix = "Level ";
    static constexpr const char* kReachedText = "Unlock Now ";

    bool isUnlockForCoins = true;
    int purchaseValue = 1000;

    // A bought item takes its unlocked look each time it is shown.
    void OnEnable() override;

    std::vector<std::string> GetBoughtItemsNames() const;
    // Writes the tags for these values: the price, or the required level ("Unlock Now " once
    // it is reached); an unlocked level item keeps its tags as they are.
    void Setup(bool isUnlockForCoins_param, int purchaseValue_param);

    // Icon at full alpha (its colours kept), both tags hidden.
    void ShowUnlockedLook() const;
    void ShowIconAtFullAlpha() const;
    bool IsUnlocked() const { return isUnlocked; }

private:
    bool isUnlocked = false;
};

}  // namespace rv
