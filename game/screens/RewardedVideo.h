#pragma once
#include <string>

#include "engine/Ref.h"
#include "platform/Platform.h"

namespace rv {

// Shows a rewarded video whose end is told to `onClosed(screen, completed, advertiser)`, unless the
// screen is gone by then (its scene reloaded while the video ran).
template <class Screen, class OnClosed>
void ShowRewardedVideoFor(Screen& screen, OnClosed onClosed) {
    Platform::Ads().ShowRewardedVideo(
        [target = Ref<Screen>(&screen), onClosed](bool completed, const std::string& advertiser) {
            if (Screen* live = target.Get()) onClosed(*live, completed, advertiser);
        });
}

// The same, told to the screen's own `CompleteMethod(completed, advertiser)`.
template <class Screen>
void ShowRewardedVideoFor(Screen& screen) {
    ShowRewardedVideoFor(screen, [](Screen& live, bool completed, const std::string& advertiser) {
        live.CompleteMethod(completed, advertiser);
    });
}

}  // namespace rv
