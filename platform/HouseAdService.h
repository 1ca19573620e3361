#pragma once
#include "platform/AdService.h"

namespace rv {

// The desktop's ads: our own full-screen panel instead of a network. This class is the panel's
// logic only; the desktop front end draws it from the state below and forwards the close button.
// A rewarded ad pays out once its countdown has been watched to the end; closing it early
// forfeits the reward. After any show, ads are "loading" for a moment, as a real network's are.
class HouseAdService : public AdService {
public:
    enum class Showing { Nothing, RewardedVideo, Interstitial };

    static constexpr double kRewardedCountdownSeconds = 5.0;
    static constexpr double kInterstitialCloseDelaySeconds = 1.0;
    static constexpr double kAvailableAgainAfterSeconds = 2.0;
    static constexpr const char* kAdvertiser = "house";

    bool IsRewardedVideoAvailable() const override { return IsReady(); }
    bool IsInterstitialAvailable() const override { return IsReady(); }

    Showing ShowingNow() const { return showing_; }
    // The rewarded countdown, or the wait until an interstitial may be closed.
    double SecondsLeft() const;
    bool CloseEnabled() const;
    // The close button; ignored while it is not enabled. Takes effect at the next Poll.
    void Close();
    // Whether the close button was tapped since the last Poll (a recording keeps the tap).
    bool CloseRequested() const { return closeRequested_ && showing_ != Showing::Nothing; }

    bool IsBannerShown() const { return bannerShown_; }
    BannerPosition ShownBannerPosition() const { return bannerPosition_; }

protected:
    void BeginBanner(BannerPosition position, BannerType type) override;
    void BeginRewardedVideo(RewardedVideoCallback closed) override;
    void BeginInterstitial() override;
    void Advance(double realDeltaSeconds) override;

private:
    bool IsReady() const;
    void Begin(Showing what);
    void Finish(bool completed);

    Showing showing_ = Showing::Nothing;
    double secondsShown_ = 0;
    double secondsUntilReady_ = 0;
    bool closeRequested_ = false;
    RewardedVideoCallback showingVideo_;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
};

}  // namespace rv
