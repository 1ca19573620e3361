/*
 * Drives the house ads with simulated time: Poll(seconds) moves the clock, applies a requested
 * close and delivers the result of a rewarded video. The fixture starts a video, steps the clock
 * in frames and stores what the callback reports. Rewarded videos finish by themselves when the
 * countdown ends, while interstitials wait to be closed. After a show, both kinds share a waiting
 * time before they are available again.
 */
#include "platform/HouseAdService.h"

#include <optional>

#include <gtest/gtest.h>

namespace rv {
namespace {

using Showing = HouseAdService::Showing;

class HouseAd : public testing::Test {
protected:
    void StartRewardedVideo() {
        ads.ShowRewardedVideo([this](bool completed, std::string advertiser) {
            this->completed = completed;
            this->advertiser = std::move(advertiser);
        });
    }
    void Step(double seconds, double frame = 0.25) {
        // The small threshold absorbs rounding left over from repeated subtraction, which could
        // otherwise add an extra frame at 1/60 s.
        for (double left = seconds; left > 1e-9; left -= frame) ads.Poll(frame);
    }

    HouseAdService ads;
    // Empty until the callback has run. EXPECT_FALSE(completed) therefore means "not called yet",
    // while EXPECT_EQ(completed, false) means "called, and not completed".
    std::optional<bool> completed;
    std::string advertiser;
};

class HouseAdFrameLength : public HouseAd, public testing::WithParamInterface<double> {};

TEST_P(HouseAdFrameLength, WatchingTheWholeCountdownCompletes) {
    const double frame = GetParam();
    StartRewardedVideo();
    // With quarter-second frames this polls 19 times and the 20th completes the 5 s. At 1/60 s the
    // 300th poll has to complete it despite the rounding in the sum.
    Step(HouseAdService::kRewardedCountdownSeconds - frame, frame);
    EXPECT_FALSE(completed) << "one frame before the countdown ends";
    EXPECT_EQ(ads.ShowingNow(), Showing::RewardedVideo);

    ads.Poll(frame);
    EXPECT_EQ(completed, true);
    EXPECT_EQ(advertiser, HouseAdService::kAdvertiser);
    EXPECT_EQ(ads.ShowingNow(), Showing::Nothing);
}

// Exact quarters, and the simulator's 1/60 s frames whose sum never hits 5.0 exactly.
INSTANTIATE_TEST_SUITE_P(Frames, HouseAdFrameLength, testing::Values(0.25, 1.0 / 60));

TEST_F(HouseAd, ClosingBeforeTheCountdownEndsIsNotCompleted) {
    StartRewardedVideo();
    Step(4.75);
    EXPECT_TRUE(ads.CloseEnabled());
    ads.Close();
    EXPECT_FALSE(completed) << "a close takes effect at the next poll";

    // This poll would carry the countdown past 5 s; the close still counts as early.
    ads.Poll(0.5);
    EXPECT_EQ(completed, false);
    EXPECT_EQ(ads.ShowingNow(), Showing::Nothing);
}

TEST_F(HouseAd, TheCountdownShowsTheSecondsLeft) {
    StartRewardedVideo();
    EXPECT_DOUBLE_EQ(ads.SecondsLeft(), 5.0);
    Step(1.5);
    EXPECT_DOUBLE_EQ(ads.SecondsLeft(), 3.5);
}

TEST_F(HouseAd, AvailableAgainTwoSecondsAfterAShow) {
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    StartRewardedVideo();
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "not while it shows";
    ads.Close();
    ads.Poll(0.25);
    ASSERT_EQ(completed, false);

    // The wait starts at the poll that closed the ad, and that poll's own 0.25 s does not count.
    // Seven more polls make 1.75 s, and the eighth reaches two seconds.
    Step(HouseAdService::kAvailableAgainAfterSeconds - 0.25);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    ads.Poll(0.25);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_TRUE(ads.IsInterstitialAvailable());
}

TEST_F(HouseAd, AnInterstitialCanBeClosedAfterOneSecondOnly) {
    ads.ShowInterstitial();
    EXPECT_EQ(ads.ShowingNow(), Showing::Interstitial);
    Step(0.75);
    EXPECT_FALSE(ads.CloseEnabled());
    EXPECT_DOUBLE_EQ(ads.SecondsLeft(), 0.25);
    // A close requested too early is dropped, not kept for later: the next poll reaches one second
    // and the ad still shows.
    ads.Close();
    ads.Poll(0.25);
    EXPECT_EQ(ads.ShowingNow(), Showing::Interstitial) << "the early close was ignored";

    EXPECT_TRUE(ads.CloseEnabled());
    Step(10);
    EXPECT_EQ(ads.ShowingNow(), Showing::Interstitial) << "it waits for the player";
    ads.Close();
    ads.Poll(0.25);
    EXPECT_EQ(ads.ShowingNow(), Showing::Nothing);
}

TEST_F(HouseAd, KeepsTheBannerForTheFrontEndToDraw) {
    EXPECT_FALSE(ads.IsBannerShown());
    ads.ShowBanner(BannerPosition::Top, BannerType::SmartBanner);
    EXPECT_TRUE(ads.IsBannerShown());
    EXPECT_EQ(ads.ShownBannerPosition(), BannerPosition::Top);
}

}  // namespace
}  // namespace rv
