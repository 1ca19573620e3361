#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/TraceWriter.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "tests/support/StepFrames.h"
#include "tests/support/TempFolder.h"

namespace rv {
namespace {

using nlohmann::json;

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The events of a run, with every form of number and text a trace holds: whole numbers of
// both signs, the float values the game traces widened to double, game times, the smallest and
// largest doubles, nested arrays, texts with quotes, backslashes, control characters and UTF-8;
// and field names on either side of the stamps' own.
std::vector<json> EventsOfEveryForm() {
    return {
        {{"ev", "sound"}, {"op", "ChangeTrainEnginePitch"}, {"pitch", 1.1f}},
        {{"ev", "game"}, {"op", "ReachedFinishLine"}},
        {{"ev", "prefs"}, {"key", "COINS_V2"}, {"value", -2147483647 - 1}},
        {{"ev", "prefs"}, {"key", "LEVEL_V2"}, {"value", 2147483647}},
        {{"ev", "state"},
         {"speed", 0.0f},
         {"distance", 1234.5678f},
         {"fraction", 1e-7},
         {"isGameOn", true},
         {"camera", {{"fov", 60.0f}, {"euler", {12.5f, -0.000123f, 359.99997f}}}}},
        {{"ev", "state"}, {"camera", nullptr}, {"timeScale", 0.25f}},
        {{"ev", "analytics"}, {"op", "level"}, {"big", 1.7976931348623157e308}, {"tiny", 4.9e-324}},
        {{"ev", "analytics"}, {"op", "x"}, {"values", {0.1, 1e21, 1e-5, 123456789012345680.0, -0.0}}},
        {{"ev", "log"}, {"type", "warning"}, {"msg", "cannot save \"prefs\" to C:\\x\n\ttab \x01 \u00e9\u6f22"}},
        {{"ev", "tap"}, {"name", "ClickShopItem:trainItem2"}, {"hit", false}, {"count", 4000000000u}},
        {{"ev", "log"},
         {"msg", " a/b ~ every printable {}[]:, and \x7f and \x1f"},
         {"empty", ""},
         {"quoted", "say \"hi\""},
         {"path", "C:\\dir"}},
        // Names around and equal to the stamps', and names that need escaping.
        {{"ev", "scene"}},
        {{"a", 1}, {"ev", "game"}, {"fa", 2}, {"g", 3}, {"gt", "the event's own"}, {"rt0", 4}, {"zz", 5}},
        {{"ev", "log"}, {"na\"me", 1}, {"tab\t", 2}},
        {{"ev", "log"}, {"\u00e9t\u00e9", 1}, {"~", 2}},
    };
}

class TraceWriterTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder_.Path() / "trace.jsonl"; }
    // The line dump() gives for the event with this frame's stamps and the runtime's times now.
    std::string StampedNow(json event, long frame) const {
        event["f"] = frame;
        event["gt"] = runtime_.Time().time;
        event["rt"] = runtime_.Time().unscaledTime;
        return event.dump();
    }
    test::TempFolder folder_;
    Runtime runtime_;
};

TEST_F(TraceWriterTest, EachLineIsTheEventsJsonStampedWithFrameAndTimes) {
    std::FILE* out = std::fopen(File().c_str(), "w");
    ASSERT_NE(out, nullptr);
    TraceWriter trace(runtime_, out);
    std::vector<std::string> expected;
    long frame = 0;
    for (json event : EventsOfEveryForm()) {
        test::StepFrames(runtime_, 7);
        frame += 7;
        trace.SetFrame(frame);
        expected.push_back(StampedNow(event, frame));
        trace.Write(std::move(event));
    }
    ASSERT_TRUE(trace.Finish(R"({"ev":"summary"})"));
    expected.push_back(R"({"ev":"summary"})");
    EXPECT_EQ(LinesOf(File()), expected);
}

// Times are stamped again and again: the events of one frame share them, and a slowed game's
// time parts from the real time. Each step of the table runs its frames at its time scale, then
// writes its events; every line must still be what dump() gives.
TEST_F(TraceWriterTest, TimesSharedByAFrameOrPartingFromTheRealTimeAreStampedAsDumpWritesThem) {
    struct Step {
        int frames;
        float timeScale;
        int events;
    };
    const Step steps[] = {{0, 1, 2}, {7, 1, 3}, {1, 0.25f, 2}, {3, 0, 2}, {0, 0, 1}, {2, 1, 1}, {1, 1, 4}};
    std::FILE* out = std::fopen(File().c_str(), "w");
    ASSERT_NE(out, nullptr);
    TraceWriter trace(runtime_, out);
    std::vector<std::string> expected;
    long frame = 0;
    for (const Step& step : steps) {
        Time::SetTimeScale(step.timeScale);
        test::StepFrames(runtime_, step.frames);
        trace.SetFrame(frame += step.frames);
        for (int i = 0; i < step.events; ++i) {
            json event = {{"ev", "sound"}, {"op", "ChangeTrainEnginePitch"}, {"pitch", 0.5f * static_cast<float>(i)}};
            expected.push_back(StampedNow(event, frame));
            trace.Write(std::move(event));
        }
    }
    Time::SetTimeScale(1);
    ASSERT_TRUE(trace.Finish("{}"));
    expected.push_back("{}");
    EXPECT_EQ(LinesOf(File()), expected);
}

TEST_F(TraceWriterTest, AShortLineAfterALongOneKeepsNothingOfIt) {
    std::FILE* out = std::fopen(File().c_str(), "w");
    ASSERT_NE(out, nullptr);
    TraceWriter trace(runtime_, out);
    trace.Write({{"ev", "log"}, {"msg", std::string(5000, 'x')}});
    trace.Write({{"ev", "tap"}});
    ASSERT_TRUE(trace.Finish("{}"));
    const std::vector<std::string> lines = LinesOf(File());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"ev":"tap","f":0,"gt":0.0,"rt":0.0})");
}

TEST_F(TraceWriterTest, TheOutcomeAndUntilFollowTheEvents) {
    TraceWriter trace(runtime_, nullptr);
    trace.StopAfter({"sound", "PlayHorn"});
    EXPECT_EQ(trace.Outcome(), "menu");
    trace.Write({{"ev", "game"}, {"op", "StartGame"}});
    EXPECT_EQ(trace.Outcome(), "running");
    trace.Write({{"ev", "sound"}, {"op", "PlayCrash"}});
    EXPECT_FALSE(trace.UntilReached());
    trace.Write({{"ev", "game"}, {"op", "Crash"}});
    EXPECT_EQ(trace.Outcome(), "crashed");
    trace.Write({{"ev", "sound"}, {"op", "PlayHorn"}});
    EXPECT_TRUE(trace.UntilReached());
    trace.Write({{"ev", "scene"}, {"name", "Game"}});
    EXPECT_EQ(trace.Outcome(), "menu");
}

TEST_F(TraceWriterTest, AFullDiskIsReportedByFinish) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full here";
    TraceWriter trace(runtime_, full);
    trace.Write({{"ev", "tap"}, {"name", "StartButtonClick"}});
    EXPECT_FALSE(trace.Finish("{}"));
}

}  // namespace
}  // namespace rv
