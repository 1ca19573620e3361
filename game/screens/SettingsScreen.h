#pragma once
#include "game/content/GameContent.h"

namespace rv {

class SceneObject;
class SettingsGUI;

// The settings panel, hidden at load: the sound and haptics switches, each lit by its icon
// while on, the feedback button with the game's feedback address, and close.
class SettingsScreen {
public:
    static SettingsGUI* Build(SceneObject& canvas, const GameContent::Settings& settings);

private:
    template <class Switch>
    static Switch* BuildSwitch(SceneObject& card, const char* handlerName, const char* label, float y,
                               void (Switch::*onClick)());
};

}  // namespace rv
