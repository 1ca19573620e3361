/*
 * Drives a scripted ad service through its public calls and checks when a rewarded video's
 * callback comes, what it reports and which ads count as available meanwhile. A helper shows a
 * video, then polls with a fixed frame until the callback has stored an outcome or the polls run
 * out. The parameterised test compares that poll count with the scripted frames per show. The last
 * test also listens to the trace, so its capture is made before the first ad call.
 */
#include "platform/ScriptedAdService.h"

#include <optional>

#include <gtest/gtest.h>

#include "tests/support/Frame.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

struct VideoOutcome {
    bool completed;
    std::string advertiser;
};

// Shows a rewarded video and polls until its callback has come, counting the polls it took.
struct VideoRun {
    std::optional<VideoOutcome> outcome;
    int pollsUntilClosed = 0;
};

// A callback that does not come leaves outcome empty after maxPolls polls, so the test fails
// instead of hanging.
VideoRun WatchRewardedVideo(ScriptedAdService& ads, int maxPolls = 10) {
    VideoRun run;
    ads.ShowRewardedVideo([&](bool completed, std::string advertiser) {
        run.outcome = VideoOutcome{completed, std::move(advertiser)};
    });
    EXPECT_FALSE(run.outcome) << "the callback must never come inside the show call";
    while (!run.outcome && run.pollsUntilClosed < maxPolls) {
        ads.Poll(test::kFrame);
        // The poll that delivers the callback is counted too: a callback in the third poll gives
        // 3.
        ++run.pollsUntilClosed;
    }
    return run;
}

struct RewardedCase {
    bool available;
    bool completes;
    // False whenever nothing was available, even if completes is true, as in the third case below.
    bool expectedCompleted;
    // A video that is shown takes the scripted 3 frames whether or not it completes; a refusal
    // takes 1.
    int expectedPolls;
};

class ScriptedRewardedVideo : public testing::TestWithParam<RewardedCase> {};

TEST_P(ScriptedRewardedVideo, EndsAsScriptedInALaterPoll) {
    const RewardedCase& c = GetParam();
    ScriptedAdService ads({.rewardedAvailable = c.available, .rewardedCompletes = c.completes, .framesPerShow = 3});
    EXPECT_EQ(ads.IsRewardedVideoAvailable(), c.available);

    const VideoRun run = WatchRewardedVideo(ads);

    // Stops the test here if no callback came, since the next line reads through the optional.
    ASSERT_TRUE(run.outcome);
    EXPECT_EQ(run.outcome->completed, c.expectedCompleted);
    EXPECT_EQ(run.pollsUntilClosed, c.expectedPolls);
}

INSTANTIATE_TEST_SUITE_P(Options, ScriptedRewardedVideo,
                         testing::Values(RewardedCase{true, true, true, 3}, RewardedCase{true, false, false, 3},
                                         // Nothing to show: refused at the very next poll.
                                         RewardedCase{false, true, false, 1}));

TEST(ScriptedAdService, NamesTheScriptedAdvertiser) {
    ScriptedAdService ads({.advertiser = "acme"});
    EXPECT_EQ(WatchRewardedVideo(ads).outcome->advertiser, "acme");
}

TEST(ScriptedAdService, NothingIsAvailableWhileAVideoIsShowing) {
    ScriptedAdService ads({.framesPerShow = 2});
    // The show runs its two frames without a callback to tell.
    ads.ShowRewardedVideo(nullptr);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.IsInterstitialAvailable());

    ads.Poll(test::kFrame);
    // One of the two frames has passed, so the video still blocks both kinds of ad.
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.Poll(test::kFrame);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_TRUE(ads.IsInterstitialAvailable());
}

TEST(ScriptedAdService, ASecondVideoAskedForWhileOneShowsIsToldNotCompleted) {
    // Five frames keep the first video on screen while the second is refused at the first poll.
    ScriptedAdService ads({.framesPerShow = 5});
    ads.ShowRewardedVideo(nullptr);
    const VideoRun second = WatchRewardedVideo(ads);
    ASSERT_TRUE(second.outcome);
    EXPECT_FALSE(second.outcome->completed);
    EXPECT_EQ(second.pollsUntilClosed, 1);
}

TEST(ScriptedAdService, InterstitialFollowsItsOption) {
    ScriptedAdService ads({.interstitialAvailable = false});
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.IsShowing());

    // The options stay live after construction: the next show call has to follow the changed
    // value.
    ads.Script().interstitialAvailable = true;
    ads.ShowInterstitial();
    EXPECT_TRUE(ads.IsShowing());
}

TEST(ScriptedAdService, AVideoCanAppearMidRun) {
    ScriptedAdService ads({.rewardedAvailable = false});
    ads.Script().rewardedAvailable = true;
    EXPECT_TRUE(WatchRewardedVideo(ads).outcome->completed);
}

TEST(ScriptedAdService, TracesEachShowAndTheVideosClose) {
    test::TraceCapture trace;
    // With one frame per show the video closes in the helper's first poll, so the interstitial is
    // asked for with nothing showing.
    ScriptedAdService ads({.rewardedCompletes = false, .framesPerShow = 1});
    ads.ShowBanner(BannerPosition::Bottom, BannerType::SmartBanner);
    WatchRewardedVideo(ads);
    ads.ShowInterstitial();

    EXPECT_TRUE(ads.IsBannerShown());
    const std::vector<nlohmann::json> expected = {
        {{"ev", "ad"}, {"op", "ShowBanner"}},
        {{"ev", "ad"}, {"op", "ShowRewardedVideo"}},
        {{"ev", "ad"}, {"op", "RewardedVideoClosed"}, {"completed", false}},
        {{"ev", "ad"}, {"op", "ShowInterstitial"}},
    };
    EXPECT_EQ(trace.Events(), expected);
}

}  // namespace
}  // namespace rv
