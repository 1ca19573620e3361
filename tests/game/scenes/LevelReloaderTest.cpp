#include "game/scenes/LevelReloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/content/GameContent.h"
#include "game/models/RailsMesh.h"
#include "game/screens/LevelProblemPanel.h"
#include "paths/RoadMeshCreator.h"
#include "paths/RoadRibbon.h"
#include "tests/game/scenes/ShippedGameScene.h"
#include "tests/support/StepFrames.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game scene playing from a copy of the shipped content whose level files the test saves.
class LevelReloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& entry : fs::directory_iterator(RAILVEX_CONTENT_DIR))
            if (entry.path().filename() != "levels")
                fs::create_symlink(entry.path(), content_ / entry.path().filename());
        fs::copy(fs::path(RAILVEX_CONTENT_DIR) / "levels", content_ / "levels");
        Platform::InstallScriptedForms();
        const auto error = GameLoader::Load(content_);
        ASSERT_FALSE(error) << *error;
        ASSERT_TRUE(rt_.LoadSceneNow(GameScene::kName));
        test::StepFrames(rt_, 2);
    }
    // The other tests read the shipped content as the loaded one.
    void TearDown() override { GameLoader::Load(RAILVEX_CONTENT_DIR); }

    void Save(const char* file, const std::string& text) { std::ofstream(content_ / "levels" / file) << text; }
    json Level(const char* file) { return json::parse(std::ifstream(fs::path(RAILVEX_CONTENT_DIR) / "levels" / file)); }
    void SaveWithSeed(const char* file, int seed) {
        json level = Level(file);
        level["scenery"]["seed"] = seed;
        Save(file, level.dump());
    }
    static int SeedOfLevel(int number) { return GameContent::Loaded().levels.at(number).scenerySeed; }
    LevelProblemPanel* Panel() const {
        for (const auto& object : rt_.Objects())
            if (auto* panel = object->GetComponent<LevelProblemPanel>()) return panel;
        return nullptr;
    }
    bool PanelShown() const { return Panel() && Panel()->Object().ActiveInHierarchy(); }
    long ScenesLoaded(const test::TraceCapture& trace) const { return long(trace.Of("scene").size()); }

    test::TempFolder temp_;
    fs::path content_ = temp_.Path();
    Runtime rt_;
};

TEST_F(LevelReloaderTest, AGoodSaveReplacesTheLevelAndReloadsTheSceneAtTheEndOfTheFrame) {
    LevelReloader reloader;
    test::TraceCapture trace;
    SaveWithSeed("level01.json", 4242);
    Time::SetTimeScale(0);  // saved while the revive offer had the game paused
    reloader.Reread({"level01.json"});
    EXPECT_EQ(SeedOfLevel(1), 4242);
    ASSERT_EQ(trace.Of("game").size(), 1u);
    EXPECT_EQ(trace.Of("game")[0].value("op", ""), "LevelReloaded");
    EXPECT_EQ(trace.Of("game")[0].value("file", ""), "levels/level01.json");
    EXPECT_EQ(ScenesLoaded(trace), 0) << "the scene is loaded at the end of the frame, not at once";
    rt_.Step(test::kFrame);
    EXPECT_EQ(ScenesLoaded(trace), 1);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the fresh scene plays at normal speed";
    EXPECT_FALSE(PanelShown());
}

// Track beds and rails are kept from one load to the next, but never served for a track that
// changed: after an edit of the level played its meshes are the ones built from the edited
// track, and saving the level back as it was brings back the meshes it had.
TEST_F(LevelReloaderTest, AnEditedTrackIsLaidWithMeshesBuiltFromTheEdit) {
    struct Laid {
        std::shared_ptr<Mesh> bed, rails;
    };
    auto laid = [&] {
        SceneObject* rails = rt_.FindObject("Rails");
        EXPECT_NE(rails, nullptr);
        SceneObject& track = *rails->Parent();
        auto* road = track.GetComponent<RoadMeshCreator>();
        Mesh bed;
        RoadRibbon{road->roadWidth, road->thickness, road->flattenSurface}.Build(
            road->pathCreator->Path(), track.GetTransform().WorldToLocal(), bed);
        EXPECT_EQ(track.GetComponent<MeshRenderer>()->mesh->Positions(), bed.Positions());
        EXPECT_EQ(rails->GetComponent<MeshRenderer>()->mesh->Positions(),
                  RailsMesh::Build(road->pathCreator->Path(), {})->Positions());
        return Laid{track.GetComponent<MeshRenderer>()->mesh, rails->GetComponent<MeshRenderer>()->mesh};
    };
    auto saveAndLoad = [&](const json& level) {
        LevelReloader reloader;
        Save("level01.json", level.dump());
        reloader.Reread({"level01.json"});
        test::StepFrames(rt_, 2);
    };
    const Laid shipped = laid();
    json level = Level("level01.json");
    level["track"]["points"][2][0] = level["track"]["points"][2][0].get<double>() + 1.5;
    saveAndLoad(level);
    const Laid edited = laid();
    EXPECT_NE(edited.bed, shipped.bed);
    EXPECT_NE(edited.rails, shipped.rails);

    saveAndLoad(Level("level01.json"));
    const Laid restored = laid();
    EXPECT_EQ(restored.bed, shipped.bed);
    EXPECT_EQ(restored.rails, shipped.rails);
}

TEST_F(LevelReloaderTest, ARefusedSaveShowsItsFileAndFieldOverTheLastGoodLevelUntilAGoodSaveOfIt) {
    LevelReloader reloader;
    test::TraceCapture trace;
    const int shippedSeed = SeedOfLevel(3);
    json tooWide = Level("level03.json");
    tooWide["track"]["width"] = 1000000.0;
    Save("level03.json", tooWide.dump());
    Save("level05.json", "{ \"track\": ");
    reloader.Reread({"level03.json", "level05.json"});
    rt_.Step(test::kFrame);

    EXPECT_EQ(ScenesLoaded(trace), 0) << "nothing good was saved, so the scene plays on";
    EXPECT_EQ(SeedOfLevel(3), shippedSeed) << "the last good level stays";
    ASSERT_EQ(trace.Of("game").size(), 2u);
    for (const json& refused : trace.Of("game")) EXPECT_EQ(refused.value("op", ""), "LevelRefused");
    const std::string tooWideMessage = "levels/level03.json: track.width: must be from 0.5 to 20, not 1000000.0";
    const std::string notJson = "levels/level05.json: is not valid JSON";
    EXPECT_EQ(trace.Of("game")[0].value("msg", ""), tooWideMessage);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Panel()->Shown(), tooWideMessage + "\n" + notJson);

    // A good save of another level reloads the scene; the panel survives the load and still
    // tells what is wrong with the files that were refused.
    SaveWithSeed("level02.json", 9);
    reloader.Reread({"level02.json"});
    rt_.Step(test::kFrame);
    EXPECT_EQ(ScenesLoaded(trace), 1);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Panel()->Shown(), tooWideMessage + "\n" + notJson);

    // Fixing one leaves the other; fixing both clears the panel.
    SaveWithSeed("level03.json", 33);
    reloader.Reread({"level03.json"});
    EXPECT_EQ(SeedOfLevel(3), 33);
    EXPECT_EQ(Panel()->Shown(), notJson);
    SaveWithSeed("level05.json", 55);
    reloader.Reread({"level05.json"});
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(reloader.Problems().empty());
}

TEST_F(LevelReloaderTest, OnlyJsonFilesAreRead) {
    LevelReloader reloader;
    test::TraceCapture trace;
    // Editors' temporaries and backups beside the levels are none of the game's business...
    reloader.Reread({"level01.json.tmp", ".level01.json.swp", "level01.json~", "4913"});
    EXPECT_TRUE(trace.Of("game").empty());
    EXPECT_FALSE(PanelShown());
    // ...but a JSON file that the game would refuse at its next start is told at once.
    Save("notes.json", "{}");
    reloader.Reread({"notes.json"});
    ASSERT_EQ(trace.Of("game").size(), 1u);
    EXPECT_EQ(trace.Of("game")[0].value("msg", ""),
              "levels/notes.json: level files are named level01.json to level30.json");
    EXPECT_TRUE(PanelShown());
}

}  // namespace
}  // namespace rv
