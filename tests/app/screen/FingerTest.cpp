/*
 * Mouse button, space bar and touch events reach a Finger between frames, and TakeHeld, asked once
 * a frame, tells whether it counts as held. A press that starts and ends between two frames must
 * still count for one frame, and losing focus must let go of whatever is down. A table of cases
 * plays events into a new Finger and compares the answers of the frames that follow. A separate
 * test takes a loss of focus step by step, up to the next press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/screen/Finger.h"

namespace rv {
namespace {

// What happens between two frames, and whether the finger is held for the frame after it.
struct FingerCase {
    // It becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* name;
    std::function<void(Finger&)> betweenFrames;
    std::vector<bool> heldForFrames;  // the first after the events, then with nothing happening
};

class FingerFrames : public ::testing::TestWithParam<FingerCase> {};

TEST_P(FingerFrames, HeldForTheFramesThatFollow) {
    Finger finger;
    GetParam().betweenFrames(finger);
    std::vector<bool> held;
    // Asking changes the answer, because a short press is used up by the first call. Hence one
    // call for each frame, and as many frames as the case lists.
    for (size_t i = 0; i < GetParam().heldForFrames.size(); ++i) held.push_back(finger.TakeHeld());
    EXPECT_EQ(held, GetParam().heldForFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Events, FingerFrames,
    ::testing::Values(FingerCase{"NothingPressed", [](Finger&) {}, {false, false}},
                      FingerCase{"ButtonHeld", [](Finger& f) { f.MouseButton(true); }, {true, true, true}},
                      FingerCase{"ClickShorterThanAFrame",
                                 [](Finger& f) {
                                     f.MouseButton(true);
                                     // The release comes before any frame has asked, yet the first
                                     // frame still sees the press and the second does not.
                                     f.MouseButton(false);
                                 },
                                 {true, false}},
                      FingerCase{"TouchHeld", [](Finger& f) { f.Touches(1); }, {true, true}},
                      FingerCase{"TapShorterThanAFrame",
                                 [](Finger& f) {
                                     f.Touches(1);
                                     f.Touches(0);
                                 },
                                 {true, false}},
                      FingerCase{"SecondFingerHoldsWhenTheFirstIsLifted",
                                 [](Finger& f) {
                                     f.Touches(1);
                                     f.Touches(2);
                                     // Touches takes the number of fingers now down, not a change.
                                     // Going 1, 2, 1 leaves one down, so the hold goes on.
                                     f.Touches(1);
                                 },
                                 {true, true}},
                      FingerCase{"LastFingerLifted",
                                 [](Finger& f) {
                                     f.Touches(2);
                                     // This frame sees the press. Without it the press would still
                                     // be owed to the next frame, and the case would start with
                                     // true, as the short tap does.
                                     f.TakeHeld();
                                     f.Touches(0);
                                 },
                                 {false}},
                      FingerCase{"ButtonHeldThenFocusLost",
                                 [](Finger& f) {
                                     f.MouseButton(true);
                                     // The button is let go, but no frame has seen its press yet,
                                     // so one frame still reports it.
                                     f.FocusLost();
                                 },
                                 {true, false, false}},
                      FingerCase{"SpaceHeldThenFocusLost",
                                 [](Finger& f) {
                                     f.SpaceBar(true);
                                     f.FocusLost();
                                 },
                                 {true, false, false}},
                      FingerCase{"BothHeldThenFocusLost",
                                 [](Finger& f) {
                                     f.SpaceBar(true);
                                     f.MouseButton(true);
                                     // One loss of focus lets go of both sources; either one left
                                     // down would make the second frame true.
                                     f.FocusLost();
                                 },
                                 {true, false}},
                      FingerCase{"SpaceStillHeldWhenTheButtonIsReleased",
                                 [](Finger& f) {
                                     f.SpaceBar(true);
                                     f.MouseButton(true);
                                     // Each source is tracked by itself, so releasing the button
                                     // does not end the hold of the space bar.
                                     f.MouseButton(false);
                                 },
                                 {true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Finger, AfterFocusIsLostTheReleaseNeverComesAndTheTrainStillBrakes) {
    Finger finger;
    finger.MouseButton(true);
    EXPECT_TRUE(finger.TakeHeld());
    // The press has already been seen by a frame, so nothing is owed and the very next answer is
    // false, unlike in the table's cases.
    finger.FocusLost();
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(finger.TakeHeld()) << "frame " << frame;
    // Back in the window, a new press drives again.
    finger.MouseButton(true);
    // No release came between the two presses, so this one counts only if the loss of focus forgot
    // the first.
    EXPECT_TRUE(finger.TakeHeld());
}

}  // namespace
}  // namespace rv
