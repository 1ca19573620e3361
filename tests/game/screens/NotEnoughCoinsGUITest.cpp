/*
 * Closes the not-enough-coins panel over an open train shop and checks that only that panel goes
 * away, with one click sound.
 */
#include <gtest/gtest.h>

#include "tests/game/screens/ScreenRig.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

using test::kFrame;

TEST(NotEnoughCoinsGUI, ClosingClicksAndLeavesTheShopAsItWas) {
    Runtime rt;
    test::ScreenRig rig(rt);
    rt.Step(kFrame);
    GUIManager& gui = *GUIManager::Instance;
    rig.menu->OpenTrainShop();
    gui.ShowNotEnoughCoinsGUI();
    rt.Step(kFrame);
    // Started once both panels are up, so the single screen event counted below can only come from
    // closing.
    test::TraceCapture trace;
    gui.notEnoughCoinsGUI->CloseNotEnoughCoinsGUI();
    EXPECT_FALSE(gui.notEnoughCoinsGUI->Object().ActiveSelf());
    EXPECT_TRUE(gui.trainGUI->Object().ActiveSelf());
    ASSERT_EQ(trace.Of("sound").size(), 1u);
    EXPECT_EQ(trace.Of("sound")[0]["op"], "PlayClick");
    ASSERT_EQ(trace.Of("screen").size(), 1u) << "no other screen changed";
    EXPECT_EQ(trace.Of("screen")[0]["name"], "NotEnoughCoinsGUI");
}

}  // namespace
}  // namespace rv
