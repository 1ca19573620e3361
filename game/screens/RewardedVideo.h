#pragma once
#include <string>

#include "engine/Ref.h"
#include "platform/Platform.h"

namespace rv {

// Shows a rewarded video whose end is told to `screen.CompleteMethod(completed, advertiser)`,
// unless the screen is gone by then (its scene reloaded while the video ran).
template <class Screen>
void ShowRewardedVideoFor(Screen& screen) {
    Platform::Ads().ShowRewardedVideo([target = Ref<Screen>(&screen)](bool completed, const std::string& advertiser) {
        if (Screen* live = target.Get()) live->CompleteMethod(completed, advertiser);
    });
}

}  // namespace rv
