#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rv {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Banner, SmartBanner };

// The advertising mediation the screens talk to. The public calls are the same for every form
// and record themselves in the trace; a form only decides what is available and when a show ends.
// Completion callbacks always arrive from Poll, on the main thread, never inside the show call.
class AdService {
public:
    using RewardedVideoCallback = std::function<void(bool completed, std::string advertiser)>;

    virtual ~AdService() = default;

    virtual void Initialise() {}
    void ShowBanner(BannerPosition position, BannerType type);
    virtual bool IsRewardedVideoAvailable() const = 0;
    void ShowRewardedVideo(RewardedVideoCallback completeMethod);
    virtual bool IsInterstitialAvailable() const = 0;
    void ShowInterstitial();

    // Once per frame, with the real (unscaled) time since the last one: ads run while the game
    // is paused, so they must not follow game time.
    void Poll(double realDeltaSeconds);

protected:
    virtual void BeginBanner(BannerPosition position, BannerType type) = 0;
    // Called only while the video is available; the form calls `closed` from a later Poll.
    virtual void BeginRewardedVideo(RewardedVideoCallback closed) = 0;
    virtual void BeginInterstitial() = 0;
    virtual void Advance(double realDeltaSeconds) = 0;

private:
    static void TraceOperation(const char* operation);
    RewardedVideoCallback ReportingClose(RewardedVideoCallback completeMethod);

    // Shows asked for while nothing could be shown: told "not completed" at the next Poll, so a
    // screen waiting for its callback never waits forever.
    std::vector<RewardedVideoCallback> refusedVideos_;
};

}  // namespace rv
