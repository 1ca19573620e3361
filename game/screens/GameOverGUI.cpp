/*
 * Plays the click and has KestrowGameManager reload the game, so the manager's instance must exist
 * by then.
 */
#include "game/screens/GameOverGUI.h"

#include "game/feedback/SoundManager.h"
#include "game/flow/KestrowGameManager.h"

namespace rv {

void GameOverGUI::Awake() { RegisterInstance(); }

void GameOverGUI::OnRetryButtonClick() {
    SoundManager::Click();
    KestrowGameManager::Instance->Reload();
}

}  // namespace rv
