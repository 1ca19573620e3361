#include "game/shop/TrainGUI.h"

#include "game/feedback/SoundManager.h"
#include "game/flow/KestrowGameManager.h"

namespace rv {

void TrainGUI::Awake() {
    if (!Instance) Instance = this;
}

void TrainGUI::CloseTrainShop() {
    // The shop is left by loading the scene again, which picks up the train now selected.
    SoundManager::Click();
    if (KestrowGameManager::Instance) KestrowGameManager::Instance->Reload();
}

}  // namespace rv
