/*
 * Puts the steps common to every ad form around its virtual hooks: trace the request, check
 * availability, then begin the show. A rewarded video's callback is wrapped to trace its close,
 * and waits in a list if no video is available. Poll answers that list first and then lets the
 * form advance its own time.
 */
#include "platform/AdService.h"

#include "engine/Log.h"
#include "engine/Trace.h"

namespace rv {

void AdService::ShowBanner(BannerPosition position, BannerType type) {
    TraceOperation("ShowBanner");
    BeginBanner(position, type);
}

void AdService::ShowRewardedVideo(RewardedVideoCallback completeMethod) {
    TraceOperation("ShowRewardedVideo");
    // Wrapped before the availability check, so a refused video also traces its close.
    RewardedVideoCallback closed = ReportingClose(std::move(completeMethod));
    if (!IsRewardedVideoAvailable()) {
        Log::Warning("Ads: a rewarded video was asked for while none is available");
        refusedVideos_.push_back(std::move(closed));
        return;
    }
    BeginRewardedVideo(std::move(closed));
}

void AdService::ShowInterstitial() {
    TraceOperation("ShowInterstitial");
    if (!IsInterstitialAvailable()) {
        Log::Warning("Ads: an interstitial was asked for while none is available");
        // An interstitial has no callback, so a refusal ends here with nothing left to answer.
        return;
    }
    BeginInterstitial();
}

void AdService::Poll(double realDeltaSeconds) {
    // Swapped out first: a callback may well ask for the next video.
    std::vector<RewardedVideoCallback> refused;
    refused.swap(refusedVideos_);
    for (RewardedVideoCallback& closed : refused) closed(false, "");
    // Runs after the refusals, so a show begun by one of those callbacks already gets this frame's
    // time.
    Advance(realDeltaSeconds);
}

void AdService::TraceOperation(const char* operation) { Trace::Emit("ad", "op", operation); }

AdService::RewardedVideoCallback AdService::ReportingClose(RewardedVideoCallback completeMethod) {
    return [completeMethod = std::move(completeMethod)](bool completed, std::string advertiser) {
        if (Trace::Enabled()) Trace::Emit({{"ev", "ad"}, {"op", "RewardedVideoClosed"}, {"completed", completed}});
        if (completeMethod) completeMethod(completed, std::move(advertiser));
    };
}

}  // namespace rv
