/*
 * Opens the template browser on the loaded content and taps NEXT through the whole list, checking
 * that one live object stands in the world at each stop. The list from BrowsedPaths gives the
 * expected count and order, and the scene manager's index must follow it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/content/GameContent.h"
#include "game/flow/SceneManager1.h"
#include "game/flow/Storage.h"
#include "game/scenes/GameLoader.h"
#include "game/scenes/TemplateBrowserScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepFrames.h"

namespace rv {
namespace {

using test::kFrame;

TEST(TemplateBrowserScene, StepsThroughEveryTrainAndObstacleAndWrapsRound) {
    ASSERT_EQ(GameLoader::Load(RAILVEX_CONTENT_DIR), std::nullopt);
    const GameContent& content = GameContent::Loaded();
    const std::vector<std::string> paths = TemplateBrowserScene::BrowsedPaths(content);
    ASSERT_EQ(paths.size(), content.trains.size() + 5);
    EXPECT_EQ(paths.back(), "Obstacles/Rotating");

    Runtime rt;
    test::LogCapture log;
    ASSERT_TRUE(rt.LoadSceneNow(TemplateBrowserScene::kName));
    rt.Step(kFrame);
    ASSERT_EQ(Storage::Instance->menuSnakeTemplates.size(), paths.size()) << "every template was found";
    SceneObject* world = rt.FindObject("SceneWorld");
    ASSERT_NE(world, nullptr);
    // Runs one step past the end: with n paths the last pass has index n % n = 0, so NEXT on the
    // last template must lead back to the first.
    for (size_t shown = 0; shown <= paths.size(); ++shown) {
        test::StepFrames(rt, 30);  // the swap, then half a second of the template at work
        const size_t index = shown % paths.size();
        ASSERT_EQ(rt.FindComponent<SceneManager1>()->actualMenuSnake, int(index));
        int live = 0;
        for (SceneObject* child : world->Children()) live += !child->IsDestroyed();
        EXPECT_EQ(live, 1) << paths[index];
        ASSERT_TRUE(rt.GetGui().TapButtonByText("NEXT"));
    }
    // The front() message is evaluated only when the check fails, so an empty list is never read.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}

}  // namespace
}  // namespace rv
