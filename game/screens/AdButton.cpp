/*
 * Adds the availability checker to an existing button's object and gives it the two icons it
 * switches between.
 */
#include "game/screens/AdButton.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "game/screens/AdAvailibilityChecker.h"
#include "game/screens/UiKit.h"

namespace rv {

AdAvailibilityChecker* AdButton::AddIndicator(Button& button, glm::vec2 iconOffsetFromLeft) {
    SceneObject& object = button.Object();
    auto* indicator = object.AddComponent<AdAvailibilityChecker>();
    // Both icons share this place at the button's left edge, as the checker enables one or the
    // other.
    const UiKit::Place icon{{0.0f, 0.5f}, iconOffsetFromLeft, glm::vec2(kIconSize)};
    indicator->adIcon = UiKit::Picture("AdIcon", &object, icon, "circle", UiKit::kWhite);
    indicator->loadingIcon = UiKit::Picture("LoadingIcon", &object, icon, "ring", UiKit::kWhite);
    return indicator;
}

}  // namespace rv
