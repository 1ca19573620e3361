#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"

namespace rv {

class AdAvailibilityChecker;
class Image;
class SceneObject;

// The popup that offers one train as a gift; it hides itself when the offer is answered.
// Offered at level 7 or more, the train is only had for a watched advertisement; below that
// it is free, and declining it still unlocks it, without selecting it.
class FreeTrainGUI : public Component, public SceneInstance<FreeTrainGUI, InstanceRule::FirstWins> {
public:
    static constexpr int kHighestFreeLevel = 6;

    Ref<Image> trainImage;
    Ref<SceneObject> adIcon;
    Ref<AdAvailibilityChecker> adAvailibilityChecker;
    std::string trainItemName;
    bool isEquipWithAd = false;

    void Awake() override;

    // Prepares the offer of train `val`; must come before the panel is shown.
    void ShowUnlockItemUI(const std::string& val, int currentLevel);
    void Equip();
    void NoThanks();
    void CompleteMethod(bool completed, const std::string& advertiser);
    void RewardSuccessful();
    void RewardFail();

private:
    void Hide();
};

}  // namespace rv
