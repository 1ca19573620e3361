#include "game/screens/SettingsGUI.h"

#include "game/feedback/SoundManager.h"
#include "game/screens/GUIManager.h"

namespace rv {

void SettingsGUI::Awake() {
    if (!Instance) Instance = this;
}

void SettingsGUI::CloseSettings() {
    SoundManager::Click();
    if (GUIManager::Instance) GUIManager::Instance->HideSettingsGUI();
}

}  // namespace rv
