/*
 * Feeds damaged level, train, sound and font data to the content readers and checks the text of
 * the ContentError each one throws. Small helpers turn a read into a string: the message when the
 * data is refused, an empty string when it loads. The tests then look for the expected field and
 * reason in that string, so rewording a message in a reader means changing the expectations here
 * too. The last test renders a clip instead of reading one and checks its length and loudness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/AudioClip.h"
#include "game/content/ContentReader.h"
#include "game/content/FontFile.h"
#include "game/content/GameContent.h"
#include "game/content/LevelDefinition.h"
#include "game/content/SoundSynth.h"
#include "game/content/TrainDefinition.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// The directory is created on demand under RAILVEX_TEST_TMP, or under the system's temporary
// directory when that variable is unset. A second call with the same name replaces the first text,
// so each file has to be read before the next is written.
fs::path WriteTemp(const std::string& name, const std::string& text) {
    const char* base = std::getenv("RAILVEX_TEST_TMP");
    const fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "content-errors";
    fs::create_directories(dir);
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file before a reader opens it.
    std::ofstream(dir / name) << text;
    return dir / name;
}

// The reader gets the real path and, separately, the name to use in its messages, which is why
// errors speak of levels/level07.json although the file on disk is level.json.
std::string LevelError(const std::string& json) {
    try {
        LevelDefinition::Read(WriteTemp("level.json", json), "levels/level07.json", 7);
    } catch (const ContentError& e) {
        return e.what();
    }
    // Reached only when the level loads. An exception other than ContentError is not caught here
    // and fails the test.
    return "";
}

// Members without their enclosing braces, so a case can append its own after a comma and close the
// object itself. The points are 60 and then about 60.2 apart, roughly 120 in all, which keeps the
// finish at 98 and the platform's end at 110 on the track and puts a position of 500 beyond it.
const char* kGoodTrack = R"("track": {"points": [[0, 0], [0, 60], [5, 120]]}, "levelLength": 100, "finishLine": 98,
                            "platform": {"from": 90, "to": 110})";

TEST(ContentErrors, NameTheFileAndTheFieldToFix) {
    struct Case {
        std::string json, expected;
    };
    // In the last case the finish and the platform fit both the track and the level, so the length
    // of 3, short of the train's start at 5.89, is what gets reported.
    const Case cases[] = {
        {"{", "levels/level07.json: is not valid JSON"},
        {R"({"levelLength": 100})", "levels/level07.json: track: is missing"},
        {R"({"track": {"points": [[0, 0]]}, "levelLength": 100})", "track.points: needs at least two points"},
        {R"({"track": {"points": [[0, 0], [0, 0]]}, "levelLength": 100})",
         "track.points[1]: repeats the point before it"},
        {std::string("{") + kGoodTrack + R"(, "obstacles": [{"kind": "gate", "at": 20}, {"kind": "wall", "at": 30}]})",
         "obstacles[1].kind: must be one of gate, block, bigGate, block2, rotating, not 'wall'"},
        {std::string("{") + kGoodTrack + R"(, "passengers": [{"at": 500}]})",
         "passengers[0].at: must lie on the track"},
        {std::string("{") + kGoodTrack + R"(, "passengers": [{"at": "ten"}]})", "passengers[0].at: must be a number"},
        {R"({"track": {"points": [[0, 0], [0, 60]]}, "levelLength": 3, "finishLine": 2, "platform": {"from": 1, "to": 2}})",
         "levelLength: must be longer than the train's start at 5.89"},
    };
    for (const Case& c : cases) {
        const std::string error = LevelError(c.json);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
        // Searching backwards from position 0 can match only at the very start, so the message has
        // to open with the file's name.
        EXPECT_EQ(error.rfind("levels/level07.json: ", 0), 0u) << error;
    }
    // The control case: if the shared track did not load by itself, the cases built on it could be
    // refused for a reason they did not plant.
    EXPECT_EQ(LevelError(std::string("{") + kGoodTrack + "}"), "") << "a plain level loads";
}

// Joins count copies into a JSON array: three copies of x give [x, x, x], and a count of 0 gives
// [].
std::string Repeated(const std::string& item, int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? ", " : "") + item;
    return "[" + list + "]";
}

// Each of these once passed the check and then hung the game, exhausted its memory or was read
// as another number: every number and list now has a range, checked before a float or an int
// ever holds it.
TEST(ContentErrors, LevelNumbersAndListsStayInTheirRanges) {
    struct Case {
        std::string json, expected;
    };
    const std::string good = std::string("{") + kGoodTrack;
    // Several numbers are picked for what a narrow type would make of them. 1e39 is beyond the
    // largest float, about 3.4e38. 4294967301 is 2^32 + 5, so cut to 32 bits it would be 5 and
    // pass as a seed or a crowd. Others sit just past a limit: 201 gates, or a coin row from 10 to
    // 211, which is 201 long. The 27000 track has three sides of 9000, each coordinate being
    // within its own range.
    const Case cases[] = {
        {R"({"track": {"points": [[0, 0], [1e39, 60]]}, "levelLength": 100})",
         "track.points[1][0]: must be from -10000 to 10000, not 1e+39"},
        {R"({"track": {"points": [[0, 0], [0, 9000], [9000, 9000], [9000, 0]]}, "levelLength": 100})",
         "track.points: make a track 27000 long, at most 20000"},
        {R"({"track": {"points": [[0, 0], [0, 60]], "width": 1e6}, "levelLength": 100})",
         "track.width: must be from 0.5 to 20, not 1000000.0"},
        {good + R"(, "scenery": {"buildingsPerSide": 1e6}})", "scenery.buildingsPerSide: must be a whole number"},
        {good + R"(, "scenery": {"buildingsPerSide": 1000000}})",
         "scenery.buildingsPerSide: must be from 0 to 200, not 1000000"},
        {good + R"(, "scenery": {"seed": 4294967301}})", "scenery.seed: must be from 0 to 2147483647, not 4294967301"},
        {good + R"(, "crowds": [{"at": 10, "people": 4294967301}]})",
         "crowds[0].people: must be from 1 to 40, not 4294967301"},
        {good + R"(, "obstacles": )" + Repeated(R"({"kind": "gate", "at": 20})", 201) + "}",
         "obstacles: holds 201 items, at most 200"},
        {good + R"(, "passengers": )" + Repeated(R"({"at": 20})", 100000) + "}",
         "passengers: holds 100000 items, at most 1000"},
        {good + R"(, "obstacles": [{"kind": "gate", "at": 20, "startDelay": 1e39}]})",
         "obstacles[0].startDelay: must be from 0 to 60"},
        {R"({"track": {"points": [[0, 0], [0, 300]]}, "levelLength": 290, "finishLine": 280,
            "platform": {"from": 270, "to": 290}, "coinRows": [{"from": 10, "to": 211}]})",
         "coinRows[0].to: must lie at most 200 beyond 'from'"},
        {good + R"(, "ground": [0.5, 2, 0.5]})", "ground: must be from 0 to 1, not 2"},
        {R"({"track": {"points": [[0, 0], [0, 300]]}, "levelLength": 290, "finishLine": 280,
            "platform": {"from": 270, "to": 290, "offset": -1}})",
         "platform.offset: must be from 0 to 20, not -1"},
        {R"({"track": {"points": [[0, 0], [0, 300]]}, "levelLength": 290, "finishLine": 280,
            "platform": {"from": 270, "to": 290, "width": 0.1}})",
         "platform.width: must be from 0.5 to 20, not 0.1"},
    };
    for (const Case& c : cases) {
        const std::string error = LevelError(c.json);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
    }
}

TEST(ContentErrors, TrainsAndSoundsStayInTheirRanges) {
    // Takes any callable that performs a read, so trains and sounds share one way of turning a
    // refusal into text.
    const auto error = [](auto read) -> std::string {
        try {
            read();
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    };
    const std::string train = error([] {
        TrainDefinition::Read(WriteTemp("trainItem1.json", R"({"name": "trainItem1", "wagonLength": 1e6})"),
                              "trains/trainItem1.json");
    });
    EXPECT_NE(train.find("trains/trainItem1.json: wagonLength: must be from 0.2 to 10"), std::string::npos) << train;
    // Too large, too large for a float, and negative. They are strings because they are pasted
    // into the JSON as written, and the expected text stops after the range so that it fits all
    // three.
    for (const char* start : {"1e6", "1e39", "-1"}) {
        const std::string sounds = error([start] {
            SoundSynth::Load(
                WriteTemp("sounds.json", std::string(R"({"slots": [{"slot": 0, "name": "a", "layers": [)") +
                                             R"({"from": 440, "start": )" + start + "}]}]}"),
                "sounds.json");
        });
        EXPECT_NE(sounds.find("sounds.json: slots[0].layers[0].start: must be from 0 to 10"), std::string::npos)
            << sounds;
    }
}

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that cannot
// be opened gives an empty vector.
std::vector<unsigned char> ShippedFont() {
    std::ifstream in(fs::path(RAILVEX_CONTENT_DIR) / GameContent::kFontFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FontError(const std::vector<unsigned char>& bytes) {
    try {
        FontFile::Check(bytes, "fonts/DejaVuSans-Bold.ttf");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

// stb_truetype trusts the file it parses: an empty or cut font crashed the desktop inside it.
TEST(ContentErrors, AFontIsWholeBeforeTheRasteriserSeesIt) {
    const std::vector<unsigned char> font = ShippedFont();
    // Must stop the test, not just record a failure: the cuts below take up to 200 bytes from the
    // font, and on an empty one font.size() - 8 would wrap round to a huge number.
    ASSERT_GT(font.size(), 1000u);
    EXPECT_EQ(FontError(font), "") << "the shipped font passes";
    EXPECT_EQ(FontError({}), "fonts/DejaVuSans-Bold.ttf: is empty");
    // 12 bytes are exactly a TrueType header with no table records behind it, and the last cut
    // drops only the final 8 bytes. The reason may differ from cut to cut, so only the name at the
    // start of the message is checked.
    for (const size_t kept : {size_t(3), size_t(12), size_t(200), font.size() / 2, font.size() - 8}) {
        const std::vector<unsigned char> cut(font.begin(), font.begin() + long(kept));
        EXPECT_EQ(FontError(cut).rfind("fonts/DejaVuSans-Bold.ttf: ", 0), 0u)
            << "a font cut to " << kept << " bytes must be refused";
    }
    // Has the right length but no font structure, so a check of the size alone would let it
    // through.
    std::vector<unsigned char> text(font.size(), 'a');
    EXPECT_NE(FontError(text).find("is not a TrueType font"), std::string::npos);
}

TEST(ContentErrors, TrainNamesCannotReachOutsideTheTemplates) {
    try {
        TrainDefinition::Read(WriteTemp("train.json", R"({"name": "../../etc/passwd"})"), "trains/bad.json");
        // Runs only if Read returns normally. Without it, a reader that accepted the name would
        // pass the test, as no other check would be reached.
        FAIL() << "a path-like train name was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("trains/bad.json: name:"), std::string::npos) << e.what();
    }
}

TEST(ContentErrors, SoundsNeedAllElevenSlotsInOrder) {
    // The single slot is filled in properly, so what is refused is the absence of the other ten.
    const std::string oneSlot = R"({"slots": [{"slot": 0, "name": "a", "layers": [{"wave": "sine", "from": 440}]}]})";
    try {
        SoundSynth::Load(WriteTemp("sounds.json", oneSlot), "sounds.json");
        FAIL() << "a sound bank of one slot was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("sounds.json: slots: must hold the eleven sound slots"),
                  std::string::npos);
    }
}

TEST(ContentErrors, SynthesisedClipsLastAsLongAsTheirLayers) {
    // The first tone fills 0 to 0.25 s and the second 0.5 to 0.75 s, with silence between them.
    // The clip must last until the later one ends, not for the 0.5 s that the two durations add up
    // to.
    SoundSynth::Layer tone;
    tone.seconds = 0.25f;
    SoundSynth::Layer late = tone;
    late.start = 0.5f;
    const auto clip = SoundSynth::Render("two tones", {tone, late}, 20000);
    EXPECT_NEAR(clip->LengthSeconds(), 0.75f, 1e-3f);
    float loudest = 0;
    for (float s : clip->Samples()) loudest = std::max(loudest, std::abs(s));
    EXPECT_GT(loudest, 0.2f) << "a clip of silence would pass every other check";
    EXPECT_LE(loudest, 1.0f);
}

}  // namespace
}  // namespace rv
