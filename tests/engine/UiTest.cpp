/*
 * Drives the UI the way a running game does: tests feed a pointer position to the input, step the
 * runtime a frame at a time and read click counters that the button callbacks raise. The fixture
 * supplies a fresh runtime with one canvas for each test, and MakeButton and PressAndRelease do
 * the common setup and gesture. Taps by name or by text are checked beside the pointer, and the
 * last tests cover immediate-mode buttons, which report a click through a return value during a
 * pass instead of a callback.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Gui.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/UiRect.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::kFrame;

struct UiFixture : ::testing::Test {
    // Declared first so that it is constructed before the constructor body creates the canvas in
    // it.
    Runtime rt;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    UiFixture() {
        canvasObject = rt.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    // The name serves as both object name and handler name, which is what TapButtonByName looks
    // up. The callback keeps the clicks pointer, so the counter must live as long as the button
    // can be tapped. A button centred at {540, 960} spans x 440 to 640 and y 910 to 1010.
    Button* MakeButton(const std::string& name, glm::vec2 center, int* clicks, SceneObject* parent = nullptr) {
        SceneObject* o = rt.CreateObject(name, parent ? parent : canvasObject);
        o->AddComponent<UiRect>()->Place({0, 0}, center, {200, 100});
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->Bind(name, [clicks] { ++*clicks; });
        return b;
    }
    // Press and release each get a frame of their own; feeding both before one Step would leave
    // only the release to be seen.
    void PressAndRelease(glm::vec2 down, glm::vec2 up) {
        rt.GetInput().Feed(true, down);
        rt.Step(kFrame);
        rt.GetInput().Feed(false, up);
        rt.Step(kFrame);
    }
};

TEST_F(UiFixture, PressAndReleaseOnTheSameButtonClicksOnce) {
    int clicks = 0;
    MakeButton("Play", {540, 960}, &clicks);
    // {560, 950} is another point but still inside the button, so a small slide keeps the click.
    // The extra Step afterwards shows that the release is not counted again.
    PressAndRelease({540, 960}, {560, 950});
    EXPECT_EQ(clicks, 1);
    rt.Step(kFrame);
    EXPECT_EQ(clicks, 1);
    PressAndRelease({540, 960}, {900, 100});
    EXPECT_EQ(clicks, 1) << "sliding off the button before lifting cancels the tap";
}

TEST_F(UiFixture, WidgetsThatCannotBeHit) {
    struct Case {
        const char* what;
        void (*spoil)(Button&, Canvas&);
    };
    // Each lambda captures nothing, so it converts to the plain function pointer in Case.
    const Case cases[] = {
        {"scaled to zero", [](Button& b, Canvas&) { b.GetTransform().SetLocalScale(glm::vec3(0)); }},
        {"not tappable", [](Button& b, Canvas&) { b.interactable = false; }},
        {"inactive", [](Button& b, Canvas&) { b.Object().SetActive(false); }},
        {"drawing layer off", [](Button&, Canvas& c) { c.drawLayerEnabled = false; }},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        Button* b = MakeButton(std::string("Spoiled-") + c.what, {540, 960}, &clicks);
        c.spoil(*b, *canvas);
        PressAndRelease({540, 960}, {540, 960});
        EXPECT_EQ(clicks, 0) << c.what;
        EXPECT_FALSE(rt.GetUi().TapButtonByName(b->handlerName)) << c.what;
        // The canvas outlives the case while the button does not, so its layer must be on again or
        // a later case would pass whatever its own change did.
        canvas->drawLayerEnabled = true;
        rt.Destroy(&b->Object());
        rt.Step(kFrame);
    }
}

TEST_F(UiFixture, TheTopmostWidgetWins) {
    int below = 0, above = 0;
    MakeButton("Below", {540, 960}, &below);
    MakeButton("Above", {560, 960}, &above);  // drawn later, overlapping
    // Below spans x 440 to 640 and Above 460 to 660, so 550 lies in both and only the drawing
    // order decides.
    PressAndRelease({550, 960}, {550, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // A panel drawn over both shields them, as a popup does.
    SceneObject* panel = rt.CreateObject("Panel", canvasObject);
    // Anchored at the middle with the reference size, the panel covers the whole canvas.
    panel->AddComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 0}, Canvas::kReferenceSize);
    panel->AddComponent<Image>();
    EXPECT_FALSE(rt.GetUi().TapButtonByName("Above"));
    PressAndRelease({550, 960}, {550, 960});
    // The sum is still 1 from the first tap, so neither button got the second.
    EXPECT_EQ(above + below, 1);
}

// What a panel over a button does with a tap is decided by the first graphic on it, of whatever
// kind, and a canvas nested in another hides what it holds when its drawing layer is off.
TEST_F(UiFixture, TheFirstGraphicOfAWidgetDecidesAndNestedCanvasesHide) {
    struct Backdrop : Graphic {};  // a graphic the engine does not know by name
    struct Case {
        const char* what;
        void (*dress)(SceneObject& panel);
        bool reachesTheButton;
    };
    // The order of the AddComponent calls matters: the second and third cases hold the same two
    // kinds of Image swapped and expect opposite results. In the fourth the switched-off graphic
    // still decides, so the catching Image after it does not stop the tap.
    const Case cases[] = {
        {"a graphic of its own kind", [](SceneObject& p) { p.AddComponent<Backdrop>(); }, false},
        {"a see-through graphic first",
         [](SceneObject& p) {
             p.AddComponent<Image>()->catchesTaps = false;
             p.AddComponent<Image>();
         },
         true},
        {"a catching graphic first",
         [](SceneObject& p) {
             p.AddComponent<Image>();
             p.AddComponent<Image>()->catchesTaps = false;
         },
         false},
        {"a switched-off graphic first",
         [](SceneObject& p) {
             p.AddComponent<Backdrop>()->SetEnabled(false);
             p.AddComponent<Image>();
         },
         true},
        {"no graphic", [](SceneObject&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int clicks = 0;
        Button* b = MakeButton(std::string("Under-") + c.what, {540, 960}, &clicks);
        // Created after the button under the same parent, so it is drawn over it.
        SceneObject* panel = rt.CreateObject("Panel", canvasObject);
        panel->AddComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 0}, Canvas::kReferenceSize);
        c.dress(*panel);
        PressAndRelease({540, 960}, {540, 960});
        EXPECT_EQ(clicks, c.reachesTheButton ? 1 : 0);
        // Both go before the next case, or this panel would cover the next button as well.
        rt.Destroy(panel);
        rt.Destroy(&b->Object());
        rt.Step(kFrame);
    }

    SceneObject* inner = rt.CreateObject("Inner", canvasObject);
    Canvas* innerCanvas = inner->AddComponent<Canvas>();
    int clicks = 0;
    MakeButton("Nested", {540, 960}, &clicks, inner);
    PressAndRelease({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 1);
    // Only the inner layer changes between the two taps, while the outer canvas stays on, so the
    // unchanged count is down to the inner one.
    innerCanvas->drawLayerEnabled = false;
    PressAndRelease({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 1) << "the nested canvas's layer is off";
    EXPECT_FALSE(rt.GetUi().TapButtonByName("Nested"));
}

// The child sits at the group's middle, so its centre stays at {540, 960} while its half width
// shrinks from 100 to 50. A tap 60 to the side would hit at full scale and now misses; one 40 to
// the side still hits.
TEST_F(UiFixture, ScaleOfAParentScalesTheHitArea) {
    int clicks = 0;
    SceneObject* group = rt.CreateObject("Group", canvasObject);
    group->AddComponent<UiRect>()->Place({0, 0}, {540, 960}, {400, 400});
    MakeButton("Child", {200, 200}, &clicks, group);  // centred in the group
    group->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    PressAndRelease({540 + 60, 960}, {540 + 60, 960});
    EXPECT_EQ(clicks, 0) << "at half scale the 200 wide button reaches only 50 from its centre";
    PressAndRelease({540 + 40, 960}, {540 + 40, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, TapByNameGoesThroughTheHitTest) {
    int clicks = 0;
    MakeButton("CollectX2Button", {300, 300}, &clicks);
    EXPECT_TRUE(rt.GetUi().TapButtonByName("CollectX2Button"));
    // No Step comes between, so the callback has already run when TapButtonByName returns.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(rt.GetUi().TapButtonByName("NoSuchButton"));
}

// Draws one immediate-mode button each pass and counts the passes in which it reported a click.
class GuiUser : public Component {
public:
    // clickedInPass holds the number of the latest pass that reported a click, not a count. Passes
    // are numbered from 1, so -1 means none yet.
    int clickedInPass = -1, passes = 0;
    void OnGui() override {
        ++passes;
        if (Gui::Button({10, 175, 150, 30}, "PREV")) clickedInPass = passes;
    }
};

TEST_F(UiFixture, ImmediateModeButtonReportsItsClickInThePassAfterTheTap) {
    SceneObject* o = rt.CreateObject("browser");
    auto* user = o->AddComponent<GuiUser>();
    // The button exists only once OnGui has run, so a first frame must pass before anything can be
    // tapped.
    rt.Step(kFrame);
    ASSERT_EQ(rt.GetGui().Commands().size(), 1u);
    EXPECT_EQ(rt.GetGui().Commands()[0].text, "PREV");

    // Screen pixels from the top-left: the headless screen is the reference canvas, y flipped.
    const glm::vec2 canvasPoint = rt.GetUi().ScreenToCanvas({50, 190});
    // {50, 190} lies inside the button, which spans x 10 to 160 and y 175 to 205. It is converted
    // first because Feed takes canvas points.
    rt.GetInput().Feed(true, canvasPoint);
    rt.Step(kFrame);
    EXPECT_EQ(user->clickedInPass, -1) << "pressing alone is no click";
    rt.GetInput().Feed(false, canvasPoint);
    rt.Step(kFrame);
    EXPECT_EQ(user->clickedInPass, user->passes);
    const int clickedAt = user->clickedInPass;
    rt.Step(kFrame);
    EXPECT_EQ(user->clickedInPass, clickedAt) << "a click is reported once";
}

TEST_F(UiFixture, ImmediateModeButtonCanBeTappedByItsText) {
    auto* user = rt.CreateObject("browser")->AddComponent<GuiUser>();
    rt.Step(kFrame);
    EXPECT_FALSE(rt.GetGui().TapButtonByText("NEXT"));
    EXPECT_TRUE(rt.GetGui().TapButtonByText("PREV"));
    // The tap by text is only reported when OnGui runs again, hence this Step. With one pass a
    // frame the click lands in pass 2, and after the next Step passes is 3 while clickedInPass
    // stays 2.
    rt.Step(kFrame);
    EXPECT_EQ(user->clickedInPass, user->passes);
    rt.Step(kFrame);
    EXPECT_EQ(user->clickedInPass, user->passes - 1) << "a tap is one click";
}

}  // namespace
}  // namespace rv
