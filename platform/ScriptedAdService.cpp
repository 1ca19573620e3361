#include "platform/ScriptedAdService.h"

#include <algorithm>

namespace rv {

void ScriptedAdService::BeginRewardedVideo(RewardedVideoCallback closed) {
    showingVideo_ = std::move(closed);
    BeginShow();
}

void ScriptedAdService::BeginInterstitial() { BeginShow(); }

void ScriptedAdService::BeginShow() { framesLeft_ = std::max(1, options_.framesPerShow); }

void ScriptedAdService::Advance(double) {
    if (!IsShowing() || --framesLeft_ > 0) return;
    // Moved out before the call: the callback may start the next video at once.
    RewardedVideoCallback closed = std::move(showingVideo_);
    showingVideo_ = nullptr;
    if (closed) closed(options_.rewardedCompletes, options_.advertiser);
}

}  // namespace rv
