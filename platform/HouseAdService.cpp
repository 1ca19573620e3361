#include "platform/HouseAdService.h"

#include <algorithm>

namespace rv {

namespace {
// Stepped time is a sum of frame lengths such as 1/60, which never adds up to 2.0 exactly.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

double HouseAdService::SecondsLeft() const {
    switch (showing_) {
        case Showing::RewardedVideo:
            return std::max(0.0, kRewardedCountdownSeconds - secondsShown_);
        case Showing::Interstitial:
            return std::max(0.0, kInterstitialCloseDelaySeconds - secondsShown_);
        case Showing::Nothing:
            break;
    }
    return 0;
}

bool HouseAdService::CloseEnabled() const {
    switch (showing_) {
        case Showing::RewardedVideo:
            return true;
        case Showing::Interstitial:
            return SecondsLeft() <= kTimeTolerance;
        case Showing::Nothing:
            break;
    }
    return false;
}

void HouseAdService::Close() {
    if (CloseEnabled()) closeRequested_ = true;
}

void HouseAdService::BeginBanner(BannerPosition position, BannerType) {
    bannerShown_ = true;
    bannerPosition_ = position;
}

void HouseAdService::BeginRewardedVideo(RewardedVideoCallback closed) {
    showingVideo_ = std::move(closed);
    Begin(Showing::RewardedVideo);
}

void HouseAdService::BeginInterstitial() { Begin(Showing::Interstitial); }

void HouseAdService::Advance(double realDeltaSeconds) {
    if (showing_ == Showing::Nothing) {
        secondsUntilReady_ = std::max(0.0, secondsUntilReady_ - realDeltaSeconds);
        return;
    }
    // A close pressed during the last frame counts at the moment it was pressed, before this
    // frame's time is added, so closing at 4.99 s can never turn into a watched ad.
    if (closeRequested_) {
        Finish(false);
        return;
    }
    secondsShown_ += realDeltaSeconds;
    if (showing_ == Showing::RewardedVideo && SecondsLeft() <= kTimeTolerance) Finish(true);
}

bool HouseAdService::IsReady() const { return showing_ == Showing::Nothing && secondsUntilReady_ <= kTimeTolerance; }

void HouseAdService::Begin(Showing what) {
    showing_ = what;
    secondsShown_ = 0;
    closeRequested_ = false;
}

void HouseAdService::Finish(bool completed) {
    showing_ = Showing::Nothing;
    secondsUntilReady_ = kAvailableAgainAfterSeconds;
    RewardedVideoCallback closed = std::move(showingVideo_);
    showingVideo_ = nullptr;
    if (closed) closed(completed, kAdvertiser);
}

}  // namespace rv
