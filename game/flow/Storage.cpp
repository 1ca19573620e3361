/*
 * Holds the browser's template list and turns any index into a usable entry, or null when empty.
 */
#include "game/flow/Storage.h"

namespace rv {

void Storage::Awake() { RegisterInstance(); }

const ObjectTemplate* Storage::getMenuSnakeTemplate(int idx) const {
    if (menuSnakeTemplates.empty()) return nullptr;
    if (idx < 0 || idx >= static_cast<int>(menuSnakeTemplates.size())) idx = 0;
    return menuSnakeTemplates[static_cast<size_t>(idx)];
}

}  // namespace rv
