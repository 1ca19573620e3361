#include "game/screens/MainMenuGUI.h"

#include "engine/SceneObject.h"
#include "game/feedback/SoundManager.h"
#include "game/flow/KestrowGameManager.h"
#include "game/progress/StorageManager.h"
#include "game/screens/GUIManager.h"
#include "platform/Platform.h"

namespace rv {
namespace {

void Activate(const Ref<SceneObject>& object) {
    if (object) object->SetActive(true);
}

}  // namespace

void MainMenuGUI::Awake() { RegisterInstance(); }

void MainMenuGUI::Start() {
    // Read once: coins won or spent while the menu is up leave the marker as it is.
    const int coins = StorageManager::Instance->coins();
    if (coins >= kCrownCoins) {
        Activate(TrainCrown);
        Activate(crown);
    } else {
        Activate(Train);
    }
}

void MainMenuGUI::StartButtonClick() {
    // The play button lies under the settings panel; while that is open a tap must not start.
    if (settings && settings->ActiveSelf()) return;
    GUIManager::Instance->HideMainMenuGUI();
    KestrowGameManager::Instance->StartGame();
}

void MainMenuGUI::OpenSettings() {
    SoundManager::Click();
    GUIManager::Instance->ShowSettingsGUI();
    Platform::Analytics().SendDesignEvent("Settings:Open");
}

void MainMenuGUI::OpenTrainShop() {
    SoundManager::Click();
    GUIManager::Instance->HideInGameGUI();
    GUIManager::Instance->ShowTrainGUI();
    GUIManager::Instance->HideMainMenuGUI();
}

}  // namespace rv
