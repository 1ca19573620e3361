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
    const int coins = StorageManager::Instance ? StorageManager::Instance->coins() : 0;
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
    if (GUIManager::Instance) GUIManager::Instance->HideMainMenuGUI();
    if (KestrowGameManager::Instance) KestrowGameManager::Instance->StartGame();
}

void MainMenuGUI::OpenSettings() {
    SoundManager::Click();
    if (GUIManager::Instance) GUIManager::Instance->ShowSettingsGUI();
    Platform::Analytics().SendDesignEvent("Settings:Open");
}

void MainMenuGUI::OpenTrainShop() {
    SoundManager::Click();
    if (!GUIManager::Instance) return;
    GUIManager::Instance->HideInGameGUI();
    GUIManager::Instance->ShowTrainGUI();
    GUIManager::Instance->HideMainMenuGUI();
}

}  // namespace rv
