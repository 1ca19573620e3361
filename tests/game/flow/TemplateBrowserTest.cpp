/*
 * Drives the template browser through its on-screen buttons and checks which template stands under
 * the world object. A click changes the index and begins a swap that lasts two frames, during
 * which further clicks are dropped, so the tests step frames between taps. The storage that the
 * browser reads its templates from is also tested alone, for which instance wins and for indexes
 * outside its list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/flow/SceneManager1.h"
#include "game/flow/Storage.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::kFrame;
const char* const kNames[] = {"zero", "one", "two"};

// A browser over three templates that only name their objects, shown under a world object
// that stands away from the origin.
class TemplateBrowserTest : public ::testing::Test {
protected:
    TemplateBrowserTest() {
        rt.Build([this] {
            storage = SceneObject::Create("Storage")->AddComponent<Storage>();
            // The storage keeps pointers into the fixture's vector, so the vector must not grow or
            // be reassigned while the storage is in use.
            for (const ObjectTemplate& t : templates) storage->menuSnakeTemplates.push_back(&t);
            world = SceneObject::Create("SceneWorld");
            world->GetTransform().SetPosition({5, 0, 5});
            browser = SceneObject::Create("SceneManager1")->AddComponent<SceneManager1>();
            browser->sceneWorld = world;
        });
    }
    static ObjectTemplate Named(const std::string& name) {
        return ObjectTemplate("Browse/" + name, [name] {
            SceneObject* o = SceneObject::Create(name);
            // A position of its own shows that the browser resets it: the object must end at the
            // world's (5, 0, 5) and not at (8, 3, 8).
            o->GetTransform().SetLocalPosition({3, 3, 3});
            return o;
        });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) rt.Step(kFrame);
    }
    void Tap(const char* button) {
        ASSERT_TRUE(rt.GetGui().TapButtonByText(button)) << button;
        // The click is handled in a frame, so one is run before the caller looks at the index.
        Frames(1);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        // A replaced object may still hang under the world after being destroyed, so only live
        // children count.
        for (SceneObject* child : world->Children())
            if (!child->IsDestroyed()) names.push_back(child->Name());
        return names;
    }

    Runtime rt;
    std::vector<ObjectTemplate> templates{Named(kNames[0]), Named(kNames[1]), Named(kNames[2])};
    Storage* storage = nullptr;
    SceneObject* world = nullptr;
    SceneManager1* browser = nullptr;
};

TEST_F(TemplateBrowserTest, OpensOnTheFirstTemplatePlacedAtTheWorldsOrigin) {
    // The first frame starts the opening swap, and the two after it finish it.
    Frames(1);
    EXPECT_TRUE(browser->isChange);
    Frames(2);
    EXPECT_FALSE(browser->isChange);
    ASSERT_EQ(Shown(), std::vector<std::string>{"zero"});
    EXPECT_EQ(world->GetChild(0)->GetTransform().Position(), glm::vec3(5, 0, 5));
}

TEST_F(TemplateBrowserTest, NextAndPrevWrapRoundAtBothEnds) {
    Frames(3);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        Tap("NEXT");
        Frames(2);
        seen.push_back(browser->actualMenuSnake);
        ASSERT_EQ(Shown(), std::vector<std::string>{kNames[size_t(seen.back())]});
    }
    // From 2 the next index is 3, which wraps to 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    seen.clear();
    Tap("PREV");  // back to 0
    Frames(2);
    for (int i = 0; i < 4; ++i) {
        Tap("PREV");
        Frames(2);
        seen.push_back(browser->actualMenuSnake);
    }
    // From 0 the previous index would be -1, which wraps to 2, the last template.
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 2}));
    EXPECT_EQ(Shown(), std::vector<std::string>{"two"});
}

TEST_F(TemplateBrowserTest, ClicksDuringASwapAreIgnored) {
    Frames(3);
    Tap("NEXT");
    // This click falls into the swap begun by the tap before it and is dropped, so the index stays
    // 1 instead of reaching 2.
    Tap("NEXT");  // the swap's first frame
    EXPECT_EQ(browser->actualMenuSnake, 1);
    Frames(1);
    EXPECT_FALSE(browser->isChange) << "a swap takes two frames";
    Tap("PREV");
    EXPECT_EQ(browser->actualMenuSnake, 0) << "once it is over clicks count again";
    Frames(2);
    EXPECT_EQ(Shown(), std::vector<std::string>{"zero"});
}

TEST_F(TemplateBrowserTest, APointerTapOnTheButtonsRectangleClicksIt) {
    Frames(3);
    const glm::vec2 next = rt.GetUi().ScreenToCanvas({rt.GetUi().ScreenSize().x - 100, 190});
    // Press and release are fed in separate frames, so that the button sees the pointer go down
    // and then up on it.
    rt.GetInput().Feed(true, next);
    Frames(1);
    rt.GetInput().Feed(false, next);
    Frames(3);
    EXPECT_EQ(browser->actualMenuSnake, 1);
}

TEST_F(TemplateBrowserTest, WithTheButtonsOffNothingIsDrawnAndTheFirstTemplateStays) {
    // Switched off before the first frame, which shows that the opening template does not depend
    // on the buttons being drawn.
    browser->GUI_ON = false;
    Frames(3);
    EXPECT_TRUE(rt.GetGui().Commands().empty());
    EXPECT_FALSE(rt.GetGui().TapButtonByText("NEXT"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"zero"});
}

TEST(Storage, TheLastCreatedWinsAndAnIndexOutsideTheListGivesTheFirst) {
    Runtime rt;
    ObjectTemplate a("a", [] { return SceneObject::Create("a"); }), b("b", [] { return SceneObject::Create("b"); });
    Storage* first = SceneObject::Create("first")->AddComponent<Storage>();
    Storage* second = SceneObject::Create("second")->AddComponent<Storage>();
    EXPECT_EQ(Storage::Instance.Get(), second);
    EXPECT_EQ(first->getMenuSnakeTemplate(0), nullptr) << "an empty list gives nothing";
    second->menuSnakeTemplates = {&a, &b};
    EXPECT_EQ(second->getMenuSnakeTemplate(1), &b);
    // Index 2 is one past the end of a list of two, so it falls back to the first template, as -1
    // does.
    EXPECT_EQ(second->getMenuSnakeTemplate(2), &a);
    EXPECT_EQ(second->getMenuSnakeTemplate(-1), &a);
}

}  // namespace
}  // namespace rv
