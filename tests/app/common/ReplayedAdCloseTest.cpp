/*
 * Plays the same rewarded video twice, once recorded while Close is called from outside the
 * session and once replayed with nothing calling it, and expects both to end unpaid in the same
 * frame. Run holds what the two have in common and takes two callables: one attaches the recorder
 * or the player to the session, the other acts on the ads before each frame. The recording passes
 * between the runs as a file, so writer, reader and player are covered together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/common/GameSession.h"
#include "app/common/ReplayPlayer.h"
#include "app/common/ReplayReader.h"
#include "app/common/ReplayRecorder.h"
#include "platform/HouseAdService.h"
#include "platform/Platform.h"
#include "tests/support/Frame.h"
#include "tests/support/TempFolder.h"

namespace rv {
namespace {

using test::kFrame;

// The order matters: the video must be up before it is closed, and frames must remain after the
// close for the callback to arrive.
constexpr long kVideoShownAt = 2, kClosedAt = 120, kFrames = 200;

// A rewarded house ad played on the desktop and closed on its panel two seconds in, before its
// five-second countdown: the video pays nothing. Where it closed is what the run's callback says.
struct VideoClosed {
    long frame = -1;
    bool completed = true;
};

class ReplayedAdCloseTest : public ::testing::Test {
protected:
    // Runs a session on the house ads; `beforeFrame` acts on them as the front end would.
    template <class BeforeFrame, class Attach>
    std::optional<VideoClosed> Run(Attach attach, BeforeFrame beforeFrame) {
        const ScriptOptions script;
        GameSession session(script);
        GameSession::StartUp startUp;
        startUp.profileDir = profile_.Path();
        startUp.contentDir = RAILVEX_CONTENT_DIR;
        startUp.services.ads = std::make_unique<HouseAdService>();
        // EXPECT rather than ASSERT, because Run returns a value and gtest's ASSERT macros need a
        // void function.
        EXPECT_EQ(session.Start(std::move(startUp)), std::nullopt);
        // Attached after Start and before the first frame, so that the recorder or player takes
        // part from frame 0.
        attach(session);
        // The session was given the service, so it is fetched back through Platform. The cast to a
        // reference throws std::bad_cast if another kind of service is in place.
        auto& ads = dynamic_cast<HouseAdService&>(Platform::Ads());
        std::optional<VideoClosed> closed;
        for (long frame = 0; frame < kFrames; ++frame) {
            if (frame == kVideoShownAt)
                ads.ShowRewardedVideo([&closed, &session](bool completed, const std::string&) {
                    closed = VideoClosed{session.FrameNumber(), completed};
                });
            beforeFrame(frame, ads);
            session.Frame(kFrame);
        }
        return closed;
    }

    test::TempFolder profile_;
};

TEST_F(ReplayedAdCloseTest, TheCloseButtonTappedOnThePanelIsTappedAgainAtItsFrame) {
    const std::string file = (profile_.Path() / "run.jsonl").string();
    ReplayRecorder recorder;
    ASSERT_EQ(recorder.Open(file), std::nullopt);
    ReplayRecording header;
    header.contentDigest = std::string(64, 'e');
    recorder.Begin(header);
    const auto recorded = Run([&recorder](GameSession& session) { session.RecordInto(recorder); },
                              [](long frame, HouseAdService& ads) {
                                  if (frame == kClosedAt) ads.Close();  // the panel's button
                              });
    ReplayRecording end;
    end.frames = kFrames;
    end.eventsDigest = std::string(64, '0');
    // Finish comes before the file is read back, since the reader refuses a recording without its
    // last line.
    ASSERT_TRUE(recorder.Finish(end));
    ASSERT_TRUE(recorded);
    EXPECT_FALSE(recorded->completed);

    ReplayRecording recording;
    const auto refused = ReplayReader::Read(file, recording);
    ASSERT_FALSE(refused) << *refused;
    EXPECT_EQ(recording.adCloses, std::vector<long>{kClosedAt});
    ReplayPlayer player(recording);
    // The second callable does nothing, so a close in this run can come only from the player.
    const auto replayed =
        Run([&player](GameSession& session) { session.PlayBack(player); }, [](long, HouseAdService&) {});
    ASSERT_TRUE(replayed) << "the replay closed the video";
    EXPECT_EQ(replayed->frame, recorded->frame);
    EXPECT_FALSE(replayed->completed);
}

}  // namespace
}  // namespace rv
