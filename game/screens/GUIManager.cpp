/*
 * Switches panels on and off by passing the stored reference, a panel name and the wanted state to
 * PanelSwitch. The references are filled from outside, by the code that builds the screens, so a
 * show or hide acts on whatever was stored last. Two calls take another way: the bonus badge and
 * the revive countdown go straight to the registered instance of their screen.
 */
#include "game/screens/GUIManager.h"

#include "game/screens/GameOverGUI.h"
#include "game/screens/InGameGUI.h"
#include "game/screens/LevelCompletedGUI.h"
#include "game/screens/MainMenuGUI.h"
#include "game/screens/NotEnoughCoinsGUI.h"
#include "game/screens/OneLastChanceGUI.h"
#include "game/screens/PanelSwitch.h"
#include "game/screens/SettingsGUI.h"

namespace rv {

void GUIManager::Awake() { RegisterInstance(); }

void GUIManager::ShowMainMenuGUI() { PanelSwitch::Set(mainMenuGUI.Get(), "MainMenuGUI", true); }
void GUIManager::HideMainMenuGUI() { PanelSwitch::Set(mainMenuGUI.Get(), "MainMenuGUI", false); }
void GUIManager::ShowInGameGUI() { PanelSwitch::Set(inGameGUI.Get(), "InGameGUI", true); }
void GUIManager::HideInGameGUI() { PanelSwitch::Set(inGameGUI.Get(), "InGameGUI", false); }
void GUIManager::ShowGameOverGUI() { PanelSwitch::Set(gameOverGUI.Get(), "GameOverGUI", true); }
void GUIManager::HideGameOverGUI() { PanelSwitch::Set(gameOverGUI.Get(), "GameOverGUI", false); }
void GUIManager::ShowLevelCompletedGUI() { PanelSwitch::Set(levelCompletedGUI.Get(), "LevelCompletedGUI", true); }
void GUIManager::HideLevelCompletedGUI() { PanelSwitch::Set(levelCompletedGUI.Get(), "LevelCompletedGUI", false); }
void GUIManager::ShowSettingsGUI() { PanelSwitch::Set(settingsGUI.Get(), "SettingsGUI", true); }
void GUIManager::HideSettingsGUI() { PanelSwitch::Set(settingsGUI.Get(), "SettingsGUI", false); }
// The train panels are held as ScreenRef rather than Ref, so they are handed over through
// AsComponent instead of Get.
void GUIManager::ShowTrainGUI() { PanelSwitch::Set(trainGUI.AsComponent(), "TrainGUI", true); }
void GUIManager::HideTrainGUI() { PanelSwitch::Set(trainGUI.AsComponent(), "TrainGUI", false); }
void GUIManager::ShowNotEnoughCoinsGUI() { PanelSwitch::Set(notEnoughCoinsGUI.Get(), "NotEnoughCoinsGUI", true); }
void GUIManager::HideNotEnoughCoinsGUI() { PanelSwitch::Set(notEnoughCoinsGUI.Get(), "NotEnoughCoinsGUI", false); }
void GUIManager::ShowOneLastChanceGUIGUI() { PanelSwitch::Set(oneLastChanceGUI.Get(), "OneLastChanceGUI", true); }
void GUIManager::HideOneLastChanceGUIGUI() { PanelSwitch::Set(oneLastChanceGUI.Get(), "OneLastChanceGUI", false); }
void GUIManager::ShowFreeTrainGUI() { PanelSwitch::Set(freeTrainGUI.AsComponent(), "FreeTrainGUI", true); }

// Goes through the HUD's registered instance without a check, so InGameGUI::Awake must have run
// before this call.
void GUIManager::ShowBonusLevelDisplay() { InGameGUI::Instance->ShowBonusLevelDisplay(); }

void GUIManager::StartReviveCountdown() {
    // The sequence is started on the offer itself, not on this manager, so it belongs to the
    // offer's component. Without a registered offer nothing happens.
    if (OneLastChanceGUI* offer = OneLastChanceGUI::Instance.Get()) offer->StartSequence(offer->LoseTime());
}

}  // namespace rv
