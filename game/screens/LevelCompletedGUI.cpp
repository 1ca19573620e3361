#include "game/screens/LevelCompletedGUI.h"

namespace rv {

void LevelCompletedGUI::Awake() {
    if (!Instance) Instance = this;
}

}  // namespace rv
