/*
 * Takes coin rows from level JSON to coins in a running scene, and checks that bad rows are
 * refused with a message naming the place. Level puts the rows into a minimal level text, Write
 * saves it, and LevelDefinition::Read parses it under the name and number passed beside the path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/content/ContentReader.h"
#include "game/content/LevelDefinition.h"
#include "game/scenes/CoinTemplate.h"
#include "game/scenes/LevelTemplate.h"
#include "game/track/Passenger.h"
#include "tests/game/GameSceneInstances.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

fs::path Write(const std::string& json) {
    const char* base = std::getenv("RAILVEX_TEST_TMP");
    const fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "coin-rows";
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. Each call overwrites the last level.
    std::ofstream(dir / "level.json") << json;
    return dir / "level.json";
}

const char* kLevel = R"({"track": {"points": [[0, 0], [0, 100]]}, "levelLength": 90, "finishLine": 90,
                         "platform": {"from": 80, "to": 95}, "coinRows": [%s]})";

std::string Level(const std::string& rows) {
    std::string text = kLevel;
    text.replace(text.find("%s"), 2, rows);
    return text;
}

TEST(CoinRows, ALevelLaysItsRowsOfCoinsOnTheTrackWhenItStarts) {
    Runtime rt;
    CoinTemplate::Register();
    const LevelDefinition level =
        LevelDefinition::Read(Write(Level(R"({"from": 20, "to": 25.4})")), "levels/level07.json", 7);
    ASSERT_EQ(level.coinRows.size(), 1u);
    rt.Build([&] {
        test::BuildGameSceneInstances();
        LevelTemplate::Build(level);
    });
    rt.Step(1.0 / 60);
    int coins = 0;
    for (const auto& o : rt.Objects()) {
        if (o->Name() != "Coin") continue;
        ++coins;
        EXPECT_TRUE(o->GetComponent<Passenger>()->isGift) << "picked up as a coin";
        EXPECT_NEAR(o->GetTransform().Position().x, 0, 1e-3f) << "on the track";
    }
    // The coins stand at 20 + 0.55 k: the ninth at 24.95 is still short of 25.4, so a tenth
    // follows at 25.5, slightly past the row's end.
    EXPECT_EQ(coins, 10) << "20.55 to 25.5, one every 0.55";
}

TEST(CoinRows, ARowMustRunForwardAlongTheTrack) {
    for (const char* rows : {R"({"from": 30, "to": 30})", R"({"from": 30})", R"({"from": 30, "to": 500})"}) {
        std::string error;
        try {
            LevelDefinition::Read(Write(Level(rows)), "levels/level07.json", 7);
        } catch (const ContentError& e) {
            error = e.what();
        }
        // Searching from position 0 makes this a test for the prefix. If nothing was thrown, error
        // is still empty and the check fails.
        EXPECT_EQ(error.rfind("levels/level07.json: coinRows[0].", 0), 0u) << rows << " gave: " << error;
    }
}

}  // namespace
}  // namespace rv
