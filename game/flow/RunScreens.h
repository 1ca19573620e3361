#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"

namespace rv {

// The screens as the run brings them up: the game manager, the level flow and the finish line
// change screens through this and never name a screen, since the screens sit above the flow.
// The screen manager (GUIManager) answers it for every screen, at once, in the caller's frame.
class RunScreens : public Component {
public:
    // The screen manager's own instance, set together with it.
    static inline InstanceRef<RunScreens> Instance;

    virtual void ShowInGameGUI() = 0;
    virtual void HideInGameGUI() = 0;
    virtual void ShowGameOverGUI() = 0;
    virtual void ShowLevelCompletedGUI() = 0;
    virtual void ShowOneLastChanceGUIGUI() = 0;
    // The HUD's badge of a bonus level.
    virtual void ShowBonusLevelDisplay() = 0;
    // The revive offer's countdown, which declines the offer when it runs out.
    virtual void StartReviveCountdown() = 0;
};

}  // namespace rv
