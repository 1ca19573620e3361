#include "game/shop/FreeTrainGUI.h"

namespace rv {

void FreeTrainGUI::Awake() {
    if (!Instance) Instance = this;
}

}  // namespace rv
