#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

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
// the panel's scene object. Everything else in the game changes screens through these.
class GUIManager : public Component {
public:
    Ref<GameOverGUI> gameOverGUI;
    Ref<MainMenuGUI> mainMenuGUI;
    Ref<InGameGUI> inGameGUI;
    Ref<LevelCompletedGUI> levelCompletedGUI;
    Ref<SettingsGUI> settingsGUI;
    Ref<TrainGUI> trainGUI;
    Ref<NotEnoughCoinsGUI> notEnoughCoinsGUI;
    Ref<OneLastChanceGUI> oneLastChanceGUI;
    Ref<FreeTrainGUI> freeTrainGUI;
    static inline Ref<GUIManager> Instance;

    void Awake() override;

    void ShowMainMenuGUI();
    void HideMainMenuGUI();
    void ShowInGameGUI();
    void HideInGameGUI();
    void ShowGameOverGUI();
    void HideGameOverGUI();
    void ShowLevelCompletedGUI();
    void HideLevelCompletedGUI();
    void ShowSettingsGUI();
    void HideSettingsGUI();
    void ShowTrainGUI();
    void HideTrainGUI();
    void ShowNotEnoughCoinsGUI();
    void HideNotEnoughCoinsGUI();
    void ShowOneLastChanceGUIGUI();
    void HideOneLastChanceGUIGUI();
    void ShowFreeTrainGUI();
};

}  // namespace rv
