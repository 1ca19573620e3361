#include "game/screens/InGameGUI.h"

#include <string>

#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/flow/LevelGenerator.h"
#include "game/progress/StorageManager.h"

namespace rv {

void InGameGUI::Awake() { RegisterInstance(); }

void InGameGUI::OnEnable() {
    // Shown again during a run (after a revive): the bar follows the train once more.
    if (hasStarted_) StartLevelBar();
}

void InGameGUI::Start() {
    hasStarted_ = true;
    if (progressImg) progressImg->fillAmount = 0;
    const int level = StorageManager::Instance->level();
    if (currentLevelText) currentLevelText->text = "LEVEL " + std::to_string(level);
    if (destination) destination->text = LevelGenerator::Instance->GetCityName(level);
    StartLevelBar();
}

void InGameGUI::StartLevelBar() {
    if (!levelBar_.IsRunning()) levelBar_ = StartSequence(UpdateLevelBar());
}

void InGameGUI::ShowBonusLevelDisplay() {
    if (bonusLevelDisplay) bonusLevelDisplay->SetActive(true);
}

Sequence InGameGUI::UpdateLevelBar() {
    // Polled rather than driven by the train: one query and one fill every 0.15 s of game time,
    // so the bar stands still while the game is paused. The widget clips the fill itself.
    const WaitSeconds poll{kLevelBarPollSeconds};
    for (;;) {
        if (progressImg) progressImg->fillAmount = LevelGenerator::Instance->GetLevelCompletionStatus();
        co_await poll;
    }
}

}  // namespace rv
