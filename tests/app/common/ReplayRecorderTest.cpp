#include "app/common/ReplayRecorder.h"

#include <vector>

#include <gtest/gtest.h>

#include "app/common/ReplayPlayer.h"
#include "app/common/ReplayReader.h"
#include "engine/Runtime.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

namespace rv {
namespace {

// What a front end feeds the game frame by frame: the finger, the window's size, the frame's length.
struct FedFrame {
    bool held;
    glm::vec2 at;
    glm::vec2 screen;
    double seconds;
};

// A desktop run in miniature: two frames at the fixed length, 130 of real lengths, a press and a
// release while the pointer wanders, a resize, a named tap and the house ad closed.
std::vector<FedFrame> DesktopFrames() {
    std::vector<FedFrame> frames;
    for (long f = 0; f < 140; ++f) {
        const bool held = f >= 20 && f < 75;
        const glm::vec2 at{100.0f + float(f) * 0.37f, 900.0f - float(f)};
        const glm::vec2 screen = f < 90 ? glm::vec2(540, 960) : glm::vec2(720, 1280);
        const double seconds = f < 2 || f >= 132 ? ReplayRecording::kFixedFrame
                                                 : ReplayRecorder::Writable(0.0151 + 0.0007 * double(f % 9));
        frames.push_back({held, at, screen, seconds});
    }
    return frames;
}

class ReplayRecorderTest : public ::testing::Test {
protected:
    std::string Record(const std::vector<FedFrame>& frames) {
        const std::string file = (scratch.Path() / "run.jsonl").string();
        ReplayRecorder recorder;
        EXPECT_FALSE(recorder.Open(file));
        ReplayRecording header;
        header.contentDigest = std::string(64, 'c');
        header.recordedBy = "railvex";
        recorder.Begin(header);
        for (long f = 0; f < long(frames.size()); ++f) {
            runtime.GetInput().Feed(frames[f].held, frames[f].at);
            runtime.GetUi().SetScreenSize(frames[f].screen);
            recorder.Frame(f, frames[f].seconds, runtime);
            if (f == 30) recorder.Tap(f, "StartButtonClick");
            if (f == 100) recorder.AdClosed(f);
        }
        ReplayRecording end;
        end.frames = long(frames.size());
        end.eventsDigest = std::string(64, 'd');
        EXPECT_TRUE(recorder.Finish(end));
        return file;
    }

    test::TempFolder scratch;
    Runtime runtime;
};

TEST_F(ReplayRecorderTest, WritesOnlyChangesAndSixtyFrameLengthsALine) {
    const std::string file = Record(DesktopFrames());
    const auto lines = test::ReadJsonLines(file);
    // header, two screens, down, up, tap, ad, three lines of lengths (60, 60, 10), end
    EXPECT_EQ(lines.size(), 11u);
    size_t lengthLines = 0;
    for (const auto& line : lines)
        if (line.contains("us")) {
            ++lengthLines;
            EXPECT_LE(line["us"].size(), ReplayRecorder::kFrameLengthsPerLine);
        }
    EXPECT_EQ(lengthLines, 3u);
}

// Played back, the game's input and screen are fed what they were fed where the game reads them
// (the finger's point where it goes down or up), and each frame steps by its recorded length.
TEST_F(ReplayRecorderTest, ThePlayerFeedsBackWhatWasRecorded) {
    const std::vector<FedFrame> fed = DesktopFrames();
    ReplayRecording recording;
    const auto refused = ReplayReader::Read(Record(fed), recording);
    ASSERT_FALSE(refused) << *refused;
    ReplayPlayer player(recording);
    Runtime replay;
    std::vector<const ScriptOptions::Tap*> taps;
    for (long f = 0; f < long(fed.size()); ++f) {
        player.Feed(f, replay);
        EXPECT_EQ(replay.GetInput().RawHeld(), fed[f].held) << f;
        if (f == 20 || f == 75) EXPECT_EQ(replay.GetInput().RawPosition(), fed[f].at) << f;
        EXPECT_EQ(replay.GetUi().ScreenSize(), fed[f].screen) << f;
        EXPECT_EQ(player.Seconds(f), fed[f].seconds) << "bit for bit, frame " << f;
        player.TapsAt(f, taps);
        EXPECT_EQ(taps.size(), f == 30 ? 1u : 0u) << f;
        EXPECT_EQ(player.ClosesAdAt(f), f == 100) << f;
    }
}

}  // namespace
}  // namespace rv
