/*
 * Polls the ad service in an endless sequence and mirrors each answer in the button and its two
 * icons.
 */
#include "game/screens/AdAvailibilityChecker.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "platform/Platform.h"

namespace rv {

void AdAvailibilityChecker::Start() {
    button = GetComponent<Button>();
    StartSequence(CheckForAdsStatus());
}

Sequence AdAvailibilityChecker::CheckForAdsStatus() {
    const WaitRealSeconds poll{kPollSeconds};
    for (;;) {
        status = Platform::Ads().IsRewardedVideoAvailable();
        ShowStatus();
        co_await poll;
    }
}

void AdAvailibilityChecker::ShowStatus() {
    // The references are optional: a missing button or icon is skipped, and the others still
    // follow the status.
    if (button) button->interactable = status;
    if (adIcon) adIcon->SetEnabled(status);
    if (loadingIcon) loadingIcon->SetEnabled(!status);
}

}  // namespace rv
