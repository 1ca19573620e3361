// A level at every limit of its file still builds, and in a bounded time: the limits are what
// keeps a level file from asking for a track the rails builder cannot count along or for more
// objects than a frame can walk.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/content/GameContent.h"
#include "game/flow/Level.h"
#include "game/scenes/GameLoader.h"
#include "game/track/Passenger.h"
#include "paths/PathCreator.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// A zigzag of 1000 points, 20 apart from end to end of the coordinate range, almost the longest track allowed, with
// every list full.
std::string LevelAtTheLimits() {
    std::string points;
    for (int i = 0; i < 1000; ++i)
        points += (i ? ", [" : "[") + std::to_string(i % 2 ? 4 : -4) + ", " + std::to_string(i * 18 - 9000) + "]";
    const auto list = [](int count, const std::function<std::string(int)>& item) {
        std::string text;
        for (int i = 0; i < count; ++i) text += (i ? ", " : "") + item(i);
        return "[" + text + "]";
    };
    const char* kinds[] = {"gate", "block", "bigGate", "block2", "rotating"};
    return R"({"track": {"points": [)" + points + R"(], "width": 20}, "levelLength": 17500, "finishLine": 17500,
               "platform": {"from": 17400, "to": 17600, "offset": 20, "width": 20}, "scenery": {"seed": 2147483647, "buildingsPerSide": 200},
               "obstacles": )" +
           list(200,
                [&](int i) {
                    return R"({"kind": ")" + std::string(kinds[i % 5]) + R"(", "at": )" + std::to_string(100 + i * 85) +
                           R"(, "startDelay": 60, "stopAfter": 50})";
                }) +
           R"(, "passengers": )" + list(1000, [](int i) { return R"({"at": )" + std::to_string(20 + i * 17) + "}"; }) +
           R"(, "crowds": )" +
           list(100, [](int i) { return R"({"at": )" + std::to_string(30 + i * 170) + R"(, "people": 40})"; }) +
           R"(, "coinRows": )" +
           list(50,
                [](int i) {
                    return R"({"from": )" + std::to_string(40 + i * 350) + R"(, "to": )" +
                           std::to_string(240 + i * 350) + "}";
                }) +
           "}";
}

fs::path ContentWithLevelAtTheLimits() {
    const char* base = std::getenv("RAILVEX_TEST_TMP");
    const fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "level-limits-content";
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    const fs::path shipped = fs::path(RAILVEX_CONTENT_DIR);
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "levels")
            fs::create_symlink(fs::absolute(entry.path()), dir / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "levels"))
        if (entry.path().filename() != "level01.json")
            fs::create_symlink(fs::absolute(entry.path()), dir / "levels" / entry.path().filename());
    std::ofstream(dir / "levels" / "level01.json") << LevelAtTheLimits();
    return dir;
}

TEST(LevelLimits, ALevelAtEveryLimitBuildsInBoundedTime) {
    const auto error = GameLoader::Load(ContentWithLevelAtTheLimits());
    ASSERT_FALSE(error) << *error;
    Runtime runtime;
    const auto started = std::chrono::steady_clock::now();
    const ObjectTemplate* found = Resources::Load("Levels/Level1");
    ASSERT_NE(found, nullptr);
    SceneObject* level = runtime.Instantiate(*found);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_NE(level, nullptr);
    const Level* built = level->GetComponent<Level>();
    ASSERT_NE(built, nullptr);
    ASSERT_NE(built->track, nullptr);
    EXPECT_GT(built->track->Path().Length(), 17500.0f) << "the whole track is built";
    std::vector<Passenger*> passengers;
    level->GetComponentsInChildren(passengers, true);
    EXPECT_EQ(passengers.size(), 1000u);
    // Generous for a sanitizer build on a loaded machine; a builder that stops advancing never ends.
    EXPECT_LT(seconds, 60.0);
    GameLoader::Load(fs::path(RAILVEX_CONTENT_DIR));
}

}  // namespace
}  // namespace rv
