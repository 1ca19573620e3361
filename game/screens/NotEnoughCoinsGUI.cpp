/*
 * Registers the popup when it wakes; closing it plays the click and leaves the hiding to
 * GUIManager.
 */
#include "game/screens/NotEnoughCoinsGUI.h"

#include "game/feedback/SoundManager.h"
#include "game/screens/GUIManager.h"

namespace rv {

void NotEnoughCoinsGUI::Awake() { RegisterInstance(); }

void NotEnoughCoinsGUI::CloseNotEnoughCoinsGUI() {
    SoundManager::Click();
    GUIManager::Instance->HideNotEnoughCoinsGUI();
}

}  // namespace rv
