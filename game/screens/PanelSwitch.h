#pragma once
#include "engine/Component.h"

namespace rv {

// Shows or hides one screen panel: the screen is visible exactly while its scene object is
// active. A real change is reported to the trace as {"ev":"screen","name":...,"active":...};
// asking for the state a panel already has changes nothing and reports nothing. A missing
// screen (an editor-set reference left empty, or a panel already destroyed) is skipped.
class PanelSwitch {
public:
    static void Set(Component* screen, const char* screenClass, bool active);
};

}  // namespace rv
