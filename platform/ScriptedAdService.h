#pragma once
#include <string>

#include "platform/AdService.h"

namespace rv {

// The ad service of the simulator and the tests: what is available and how a rewarded video
// ends are set by options, and every show ends a fixed number of frames later.
class ScriptedAdService : public AdService {
public:
    struct Options {
        bool rewardedAvailable = true;
        bool rewardedCompletes = true;
        bool interstitialAvailable = true;
        // Polls from the show to its end; at least 1, so a callback never comes inside the show.
        int framesPerShow = 3;
        std::string advertiser = "scripted";
    };

    ScriptedAdService() = default;
    explicit ScriptedAdService(Options options) : options_(std::move(options)) {}

    // Changing the script mid-run is how a test makes a video appear or vanish.
    Options& Script() { return options_; }

    bool IsRewardedVideoAvailable() const override { return options_.rewardedAvailable && !IsShowing(); }
    bool IsInterstitialAvailable() const override { return options_.interstitialAvailable && !IsShowing(); }
    bool IsShowing() const { return framesLeft_ > 0; }
    bool IsBannerShown() const { return bannerShown_; }

protected:
    void BeginBanner(BannerPosition, BannerType) override { bannerShown_ = true; }
    void BeginRewardedVideo(RewardedVideoCallback closed) override;
    void BeginInterstitial() override;
    void Advance(double realDeltaSeconds) override;

private:
    void BeginShow();

    Options options_;
    bool bannerShown_ = false;
    int framesLeft_ = 0;
    RewardedVideoCallback showingVideo_;
};

}  // namespace rv
