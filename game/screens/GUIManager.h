#pragma once
#include "engine/Ref.h"
#include "engine/SceneInstance.h"
#include "game/flow/RunScreens.h"
#include "game/screens/ScreenRef.h"

namespace rv {

class GameOverGUI;
class MainMenuGUI;
class InGameGUI;
class LevelCompletedGUI;
class SettingsGUI;
class TrainGUI;
class NotEnoughCoinsGUI;
class OneLastChanceGUI;
class FreeTrainGUI;

// The switchboard of the screens: a show and a hide per panel, each activating or deactivating
// the panel's scene object. Everything else in the game changes screens through these; the run
// reaches the ones it needs as RunScreens.
class GUIManager : public RunScreens, public SceneInstance<GUIManager, InstanceRule::FirstWins, RunScreens> {
public:
    using SceneInstance::Instance;
    Ref<GameOverGUI> gameOverGUI;
    Ref<MainMenuGUI> mainMenuGUI;
    Ref<InGameGUI> inGameGUI;
    Ref<LevelCompletedGUI> levelCompletedGUI;
    Ref<SettingsGUI> settingsGUI;
    ScreenRef<TrainGUI> trainGUI;
    Ref<NotEnoughCoinsGUI> notEnoughCoinsGUI;
    Ref<OneLastChanceGUI> oneLastChanceGUI;
    ScreenRef<FreeTrainGUI> freeTrainGUI;

    void Awake() override;

    void ShowMainMenuGUI();
    void HideMainMenuGUI();
    void ShowInGameGUI() override;
    void HideInGameGUI() override;
    void ShowGameOverGUI() override;
    void HideGameOverGUI();
    void ShowLevelCompletedGUI() override;
    void HideLevelCompletedGUI();
    void ShowSettingsGUI();
    void HideSettingsGUI();
    void ShowTrainGUI();
    void HideTrainGUI();
    void ShowNotEnoughCoinsGUI();
    void HideNotEnoughCoinsGUI();
    void ShowOneLastChanceGUIGUI() override;
    void HideOneLastChanceGUIGUI();
    void ShowFreeTrainGUI();
    void ShowBonusLevelDisplay() override;
    void StartReviveCountdown() override;
};

}  // namespace rv
