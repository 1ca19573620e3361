/*
 * Compares the panel's own active flag with the wanted state, and only on a difference switches it
 * and then emits the trace event.
 */
#include "game/screens/PanelSwitch.h"

#include "engine/SceneObject.h"
#include "engine/Trace.h"

namespace rv {

void PanelSwitch::Set(Component* screen, const char* screenClass, bool active) {
    if (!screen || screen->IsDestroyed()) return;
    SceneObject& panel = screen->Object();
    if (panel.ActiveSelf() == active) return;
    panel.SetActive(active);
    if (Trace::Enabled()) Trace::Emit({{"ev", "screen"}, {"name", screenClass}, {"active", active}});
}

}  // namespace rv
