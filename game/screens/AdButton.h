#pragma once
#include <glm/glm.hpp>

namespace rv {

class AdAvailibilityChecker;
class Button;

// Puts the ad-ready indicator on a button that starts a rewarded video: a video icon while a
// video is ready, a loading ring otherwise, side by side with the button's label.
class AdButton {
public:
    static constexpr float kIconSize = 96;

    static AdAvailibilityChecker* AddIndicator(Button& button, glm::vec2 iconOffsetFromLeft);
};

}  // namespace rv
