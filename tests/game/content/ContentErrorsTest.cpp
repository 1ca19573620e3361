#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/AudioClip.h"
#include "game/content/ContentReader.h"
#include "game/content/LevelDefinition.h"
#include "game/content/SoundSynth.h"
#include "game/content/TrainDefinition.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

fs::path WriteTemp(const std::string& name, const std::string& text) {
    const char* base = std::getenv("RAILVEX_TEST_TMP");
    const fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "content-errors";
    fs::create_directories(dir);
    std::ofstream(dir / name) << text;
    return dir / name;
}

std::string LevelError(const std::string& json) {
    try {
        LevelDefinition::Read(WriteTemp("level.json", json), "levels/level07.json", 7);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

const char* kGoodTrack = R"("track": {"points": [[0, 0], [0, 60], [5, 120]]}, "levelLength": 100, "finishLine": 98,
                            "platform": {"from": 90, "to": 110})";

TEST(ContentErrors, NameTheFileAndTheFieldToFix) {
    struct Case {
        std::string json, expected;
    };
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
        EXPECT_EQ(error.rfind("levels/level07.json: ", 0), 0u) << error;
    }
    EXPECT_EQ(LevelError(std::string("{") + kGoodTrack + "}"), "") << "a plain level loads";
}

TEST(ContentErrors, TrainNamesCannotReachOutsideTheTemplates) {
    try {
        TrainDefinition::Read(WriteTemp("train.json", R"({"name": "../../etc/passwd"})"), "trains/bad.json");
        FAIL() << "a path-like train name was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("trains/bad.json: name:"), std::string::npos) << e.what();
    }
}

TEST(ContentErrors, SoundsNeedAllElevenSlotsInOrder) {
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
