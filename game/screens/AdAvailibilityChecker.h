#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace rv {

class Button;
class Image;

// The ad-ready indicator on a button that starts a rewarded video: the button can be tapped
// only while a video is ready, and shows the advertisement icon then, the loading icon
// otherwise. It asks the ad service five times a second of real time, paused game or not.
class AdAvailibilityChecker : public Component {
public:
    static constexpr float kPollSeconds = 0.2f;

    Ref<Image> adIcon;
    Ref<Image> loadingIcon;
    bool status = false;
    Ref<Button> button;

    void Start() override;

    // Runs for as long as the object stays active; it is not started again when the object is
    // shown again, so the button then keeps the state of the last answer.
    Sequence CheckForAdsStatus();

private:
    void ShowStatus();
};

}  // namespace rv
