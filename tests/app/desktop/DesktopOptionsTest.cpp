/*
 * Checks how DesktopOptions::Parse turns command-line words into settings, and which words it
 * refuses. The tests cover a command line with many options set, the defaults of an empty one, and
 * a table of refusals with a part of the message each must give. The options also interact:
 * FixedStep and LastFrame are worked out from several of them, and some are refused only in
 * combination or because of their order.
 */
#include <gtest/gtest.h>

#include "app/desktop/DesktopOptions.h"

namespace rv {
namespace {

// The answer has three forms: nullopt when the words were accepted, a message when they were
// refused, and an empty string for --help.
std::optional<std::string> Parse(const std::vector<std::string>& args, DesktopOptions& out) {
    return DesktopOptions::Parse(args, out);
}

TEST(DesktopOptions, ReadsEveryOptionAndTheScript) {
    DesktopOptions o;
    // An --at belongs to the --screenshot just before it, hence the two pairs. The tap in frame 1
    // comes before the hold of frames 2 to 400, as a tap within a hold would be refused.
    ASSERT_EQ(Parse({"--window",     "720x1280", "--profile",   "here", "--ads",        "none",
                     "--screenshot", "a.png",    "--at",        "0",    "--screenshot", "b.png",
                     "--at",         "150",      "--benchmark", "600",  "--tap",        "1:StartButtonClick",
                     "--hold",       "2-400",    "--seed",      "7",    "--watch",      "--context",
                     "egl"},
                    o),
              std::nullopt);
    EXPECT_EQ(o.window, glm::ivec2(720, 1280));
    EXPECT_EQ(o.profileDir, "here");
    EXPECT_FALSE(o.houseAds);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_EQ(o.screenshots[1].frame, 150);
    EXPECT_EQ(o.benchmarkFrames, 600);
    EXPECT_EQ(o.script.seed, 7u);
    EXPECT_EQ(o.context, GameWindow::ContextPath::Egl);
    // Frame 400 is the end of the range given, and it still counts as held.
    EXPECT_TRUE(o.script.HeldAt(400));
    EXPECT_TRUE(o.watchLevels);
    EXPECT_TRUE(o.FixedStep());
    // Frames count from 0, so 600 of them end with frame 599.
    EXPECT_EQ(o.LastFrame(), 599) << "a benchmark ends after its frames, before the script's default length";
}

TEST(DesktopOptions, PlayIsUnscriptedRealTimeAndEndless) {
    DesktopOptions o;
    ASSERT_EQ(Parse({}, o), std::nullopt);
    EXPECT_EQ(o.window, glm::ivec2(540, 960));
    EXPECT_TRUE(o.houseAds);
    EXPECT_FALSE(o.watchLevels) << "only a designer's run watches the levels";
    EXPECT_EQ(o.context, GameWindow::ContextPath::Fastest);
    EXPECT_FALSE(o.FixedStep());
    EXPECT_EQ(o.LastFrame(), std::nullopt);

    DesktopOptions shotOnly;
    // A screenshot is enough by itself to turn on the fixed step, with no script or benchmark.
    ASSERT_EQ(Parse({"--screenshot", "a.png", "--at", "3"}, shotOnly), std::nullopt);
    EXPECT_TRUE(shotOnly.FixedStep()) << "a screenshot of a frame must show the same frame every time";

    DesktopOptions realTime;
    // Both --frames and --real-time are given, and --real-time decides the step.
    ASSERT_EQ(Parse({"--frames", "10", "--real-time", "--record", "run.jsonl"}, realTime), std::nullopt);
    EXPECT_FALSE(realTime.FixedStep()) << "a scripted run recorded at the real frame lengths";
    EXPECT_EQ(realTime.replay.recordFile, "run.jsonl");

    DesktopOptions framesOnly;
    ASSERT_EQ(Parse({"--frames", "10"}, framesOnly), std::nullopt);
    EXPECT_EQ(framesOnly.LastFrame(), 9);
}

TEST(DesktopOptions, RefusesWhatItCannotUseWithAMessage) {
    // Some rows differ from an accepted command line by order or by one frame. In the row with
    // --frames between --screenshot and --at, the frame is given but not right after the file, so
    // the screenshot counts as having none. A benchmark of 30 frames ends with frame 29, so a
    // screenshot at 30 is refused. Bytes that are not UTF-8 appear in the message as a written-out
    // escape, which keeps the message itself printable.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--window", "540"}, "--window takes WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "--window takes WIDTHxHEIGHT"},
        {{"--window", "540x960x2"}, "--window takes WIDTHxHEIGHT"},
        {{"--ads", "network"}, "--ads takes house or none"},
        {{"--screenshot", "a.png"}, "--screenshot a.png needs --at FRAME"},
        {{"--screenshot", "a.png", "--frames", "9", "--at", "3"}, "--screenshot a.png needs --at FRAME"},
        {{"--at", "3"}, "--at FRAME belongs right after --screenshot"},
        {{"--screenshot", "a.png", "--at", "-1"}, "--at takes the frame number"},
        {{"--benchmark", "0"}, "--benchmark takes a positive number"},
        {{"--context", "wgl"}, "--context takes glx or egl, not 'wgl'"},
        {{"--profile"}, "--profile needs a value"},
        {{"--fast", "1"}, "unknown option '--fast'"},
        {{"--hold", "0-9", "--tap", "5:StartButtonClick"}, "falls in a frame where --hold keeps the finger down"},
        {{"--screenshot", "a.png", "--at", "99999", "--frames", "3"}, "--at 99999 (--screenshot a.png) lies past"},
        {{"--screenshot", "a.png", "--at", "30", "--benchmark", "30"}, "lies past the run's last frame 29"},
        {{"--profile", ""}, "--profile takes a folder, not an empty name"},
        {{"--tap", "5:Start\xff"}, "--tap takes UTF-8 text, not '5:Start\\xff'"},
        {{"--tap", "5:\xc0\xaf"}, "--tap takes UTF-8 text"},          // an overlong '/'
        {{"--tap", "5:\xed\xa0\x80"}, "--tap takes UTF-8 text"},      // a lone surrogate
        {{"--tap", "5:\xf4\x90\x80\x80"}, "--tap takes UTF-8 text"},  // past U+10FFFF
        {{"--tap", "5:\xe2\x82"}, "--tap takes UTF-8 text"},          // cut short
        {{"--record"}, "--record needs the name of a recording file"},
        {{"--replay", ""}, "--replay needs the name of a recording file"},
        {{"--replay", "run.jsonl", "--profile", "mine"}, "--replay plays on a scratch profile"},
        {{"--replay", "run.jsonl", "--real-time"}, "--replay plays on a scratch profile"},
        {{"--replay", "run.jsonl", "--hold", "0-9"}, "--replay plays the recording's own seed"},
        {{"--replay", "run.jsonl", "--record", "again.jsonl"}, "--replay plays a recording as it stands"},
        {{"--record", "run.jsonl", "--watch"}, "--record plays the content as it stands"},
    };
    for (const auto& c : cases) {
        // New options for each row, so that settings taken before a refusal do not leak into the
        // next.
        DesktopOptions o;
        const auto error = Parse(c.args, o);
        ASSERT_TRUE(error.has_value()) << c.message;
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
    DesktopOptions utf8;
    // A hex escape in C++ takes in all the hex digits that follow it, so the character after one
    // must not be a digit or a letter from a to f; here they are g, spaces, backslashes and the
    // closing quote.
    EXPECT_EQ(Parse({"--tap", "5:Zu\xc3\xbcge \xe2\x82\xac \xf0\x9f\x9a\x82"}, utf8), std::nullopt)
        << "well-formed UTF-8 of two, three and four bytes passes";
    DesktopOptions help;
    // Compared with an empty string and not with nullopt, so that a caller can tell a request for
    // help from options to run with.
    EXPECT_EQ(Parse({"--help"}, help), std::string());
}

}  // namespace
}  // namespace rv
