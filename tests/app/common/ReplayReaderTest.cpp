/*
 * Feeds ReplayReader recordings written out as text and checks what it takes from good ones and
 * how it refuses bad ones. A recording is a header line, then lines for single frames in time
 * order, then a last line with the totals, each a JSON object. Most cases are put together from
 * the valid kHeader and kEnd, so that the line between them is the one at fault. Read answers
 * nullopt when it accepts the input and otherwise a message with the file's name and, for a fault
 * in the text, the line.
 */
#include "app/common/ReplayReader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace rv {
namespace {

// A header the reader accepts, with 64 characters as the digest. It carries no line break, so
// callers add one. The rewarded and vibrator flags are false so that the tests can see they were
// read.
const std::string kHeader =
    R"({"recording":"railvex","version":1,"by":"railvex-sim","seed":7,"content":")" + std::string(64, 'a') +
    R"(","profile":{"LEVEL_V2":4,"KW_SELECTEDITEM_V2":"trainItem2"},"services":{"houseAds":false,)"
    R"("rewardedAvailable":true,"rewardedCompletes":false,"interstitialAvailable":true,"vibrator":false},)"
    R"("log":false,"browse":false})";
// With 100 frames the run covers frames 0 to 99, which the "past the end" case relies on.
const std::string kEnd = R"({"frames":100,"gameTime":1.5,"events":3,"digest":")" + std::string(64, 'b') + R"("})";

// Reads from memory: "run.jsonl" is just the name to show in messages, and no such file is opened.
std::optional<std::string> ReadText(const std::string& text, ReplayRecording& out) {
    std::istringstream in(text);
    return ReplayReader::Read(in, "run.jsonl", out);
}

TEST(ReplayReader, ReadsEveryKindOfLine) {
    // Frame numbers may repeat from one line to the next, as 5 does here for the finger and the
    // frame lengths, but the lines of one kind must not go back in time.
    ReplayRecording recording;
    const auto refused = ReadText(kHeader + "\n" +
                                      R"({"f":0,"screen":[360,640]})"
                                      "\n"
                                      R"({"f":3,"tap":"StartButtonClick"})"
                                      "\n"
                                      R"({"f":5,"finger":"down","at":[12.5,-3]})"
                                      "\n"
                                      R"({"f":5,"us":[16000,17000]})"
                                      "\n"
                                      R"({"f":9,"finger":"up","at":[13,4]})"
                                      "\n"
                                      R"({"f":50,"closeAd":true})"
                                      "\n" +
                                      kEnd + "\n",
                                  recording);
    ASSERT_FALSE(refused) << *refused;
    EXPECT_EQ(recording.seed, 7u);
    EXPECT_EQ(recording.contentDigest, std::string(64, 'a'));
    // Copied into a map so that the values can be looked up by key, whatever order the reader left
    // them in.
    const std::map<std::string, Preferences::Value> profile(recording.profile.begin(), recording.profile.end());
    ASSERT_EQ(profile.size(), 2u);
    EXPECT_EQ(profile.at("LEVEL_V2"), Preferences::Value(4));
    EXPECT_EQ(profile.at("KW_SELECTEDITEM_V2"), Preferences::Value(std::string("trainItem2")));
    EXPECT_FALSE(recording.services.rewardedCompletes);
    EXPECT_FALSE(recording.services.vibrator);
    ASSERT_EQ(recording.finger.size(), 2u);
    // The negative coordinate is deliberate: a finger's point may lie outside the screen and must
    // be kept as it is.
    EXPECT_EQ(recording.finger[0].at, glm::vec2(12.5f, -3));
    EXPECT_FALSE(recording.finger[1].held);
    ASSERT_EQ(recording.taps.size(), 1u);
    EXPECT_EQ(recording.taps[0].handlerName, "StartButtonClick");
    ASSERT_EQ(recording.frameLengths.size(), 1u);
    // End is one past the last frame covered: two lengths starting at frame 5 cover 5 and 6, so it
    // is 7.
    EXPECT_EQ(recording.frameLengths[0].End(), 7);
    EXPECT_EQ(recording.adCloses, std::vector<long>{50});
    EXPECT_EQ(recording.frames, 100);
    EXPECT_EQ(recording.events, 3);
}

// Every way a file can be wrong is refused with its line, never a crash or a half-read run.
TEST(ReplayReader, RefusesWhatNoRecordingHoldsNamingTheLine) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;  // the part of the message that must be there
    };
    // A line that is valid after kHeader, used where the fault lies in what follows it or is
    // missing after it.
    const std::string tap = R"({"f":3,"tap":"StartButtonClick"})";
    // Several cases sit right at a limit. The seed 4294967296 is 2^32, one more than 32 unsigned
    // bits hold. Three lengths from frame 0 cover frames 0 to 2, so a further line of lengths at
    // frame 2 overlaps. A tap at frame 100 is one past a run of 100 frames. The coordinate 1e300
    // is finite as a double but too large for a float. The spaces of the endless line are one more
    // than kLongestLine.
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"not json", "{\"recording\":\n", "line 1 is not a JSON object"},
        {"a list", "[1,2]\n", "line 1 is not a JSON object"},
        {"other file",
         R"({"ev":"summary"})"
         "\n",
         "line 1 has no \"recording\""},
        {"newer version",
         R"({"recording":"railvex","version":2})"
         "\n",
         "line 1 is a recording of version 2"},
        {"short digest",
         R"({"recording":"railvex","version":1,"by":"x","seed":1,"content":"abc"})"
         "\n",
         "line 1 \"content\" must be"},
        {"seed too big",
         R"({"recording":"railvex","version":1,"by":"x","seed":4294967296})"
         "\n",
         "line 1 \"seed\" must be a whole number"},
        {"unknown key",
         R"({"recording":"railvex","version":1,"by":"x","seed":1,"content":")" + std::string(64, 'a') +
             R"(","profile":{"CHEATS":1}})" + "\n",
         "'CHEATS' is no key the game stores"},
        {"cut short", kHeader + "\n" + tap + "\n", "line 2 ends the file before the last line"},
        {"cut mid-line", kHeader + "\n" + tap.substr(0, 10), "line 2 ends the file"},
        {"unknown line", kHeader + "\n" + R"({"f":3,"jump":true})" + "\n" + kEnd + "\n", "line 2 is none of the lines"},
        {"negative frame", kHeader + "\n" + R"({"f":-1,"tap":"X"})" + "\n" + kEnd + "\n",
         "line 2 \"f\" must be a whole number from 0"},
        {"fractional frame", kHeader + "\n" + R"({"f":1.5,"tap":"X"})" + "\n" + kEnd + "\n", "line 2 \"f\""},
        {"up while up", kHeader + "\n" + R"({"f":3,"finger":"up","at":[0,0]})" + "\n" + kEnd + "\n",
         "line 2 the finger goes up while it is up already"},
        {"point not finite", kHeader + "\n" + R"({"f":3,"finger":"down","at":[1e300,0]})" + "\n" + kEnd + "\n",
         "line 2 \"at\" must be two numbers"},
        {"back in time", kHeader + "\n" + tap + "\n" + R"({"f":1,"tap":"X"})" + "\n" + kEnd + "\n",
         "line 3 comes before the tap above it"},
        {"lengths overlap",
         kHeader + "\n" + R"({"f":0,"us":[1,2,3]})" + "\n" + R"({"f":2,"us":[1]})" + "\n" + kEnd + "\n",
         "line 3 comes before the frame lengths"},
        {"length too long", kHeader + "\n" + R"({"f":0,"us":[60000001]})" + "\n" + kEnd + "\n", "line 2 \"us\""},
        {"huge screen", kHeader + "\n" + R"({"f":0,"screen":[100000,10]})" + "\n" + kEnd + "\n", "line 2 \"screen\""},
        {"past the end", kHeader + "\n" + R"({"f":100,"tap":"X"})" + "\n" + kEnd + "\n",
         "line 3 says the run lasted 100 frames, but a line above is for frame 100"},
        {"after the end", kHeader + "\n" + kEnd + "\n" + tap + "\n", "line 3 follows the last line"},
        {"end without digest", kHeader + "\n" + R"({"frames":10,"gameTime":1,"events":0})" + "\n",
         "line 2 has no \"digest\""},
        {"endless line", kHeader + "\n" + std::string(ReplayReader::kLongestLine + 1, ' '), "line 2 is longer"},
    };
    for (const Case& c : cases) {
        // A new recording for each case, so that nothing a refused text left behind reaches the
        // next one.
        ReplayRecording recording;
        const auto refused = ReadText(c.text, recording);
        ASSERT_TRUE(refused) << c.what;
        EXPECT_NE(refused->find("run.jsonl"), std::string::npos) << *refused;
        // The fragment includes the line number in most cases, so a fault blamed on the wrong line
        // fails too; c.what tells which case it was.
        EXPECT_NE(refused->find(c.message), std::string::npos) << c.what << ": " << *refused;
    }
}

TEST(ReplayReader, RefusesAFileFarLargerThanAnyRunWithoutReadingIt) {
    test::TempFolder folder;
    const auto file = folder.Path() / "huge.jsonl";
    // The temporary stream is closed here, before the file is resized. The valid header makes size
    // the reason for the refusal, not the first line.
    std::ofstream(file) << kHeader << "\n";
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(file, std::uintmax_t(ReplayReader::kLargestFile) + 1);  // sparse: costs no disk
    ReplayRecording recording;
    const auto refused = ReplayReader::Read(file.string(), recording);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("larger than any recording"), std::string::npos) << *refused;

    // A file that cannot be opened has a message of its own, so it is not mistaken for an empty
    // recording.
    const auto missing = ReplayReader::Read((folder.Path() / "none.jsonl").string(), recording);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("cannot read the recording"), std::string::npos) << *missing;
}

}  // namespace
}  // namespace rv
