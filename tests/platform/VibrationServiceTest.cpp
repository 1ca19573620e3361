/*
 * Sends the same three vibration requests to each service and checks what is recorded and traced.
 * With a vibrator, the scripted service keeps the kinds in call order and traces one event for
 * each. Without one, and on the desktop, the requests are accepted but leave no trace event.
 */
#include <gtest/gtest.h>

#include "platform/DesktopVibrationService.h"
#include "platform/ScriptedVibrationService.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

using nlohmann::json;

// The call order matters: the expected kinds and trace events follow it, so a kind added here
// belongs in both lists.
void AskForEveryKind(VibrationService& vibration) {
    vibration.Pulse20ms();
    vibration.Pulse15ms();
    vibration.DefaultVibrate();
}

TEST(ScriptedVibrationService, GivesAndTracesEveryPulse) {
    test::TraceCapture trace;
    ScriptedVibrationService vibration;
    EXPECT_TRUE(vibration.HasVibrator());
    AskForEveryKind(vibration);

    EXPECT_EQ(vibration.Given(),
              (std::vector<VibrationKind>{VibrationKind::Pulse20ms, VibrationKind::Pulse15ms, VibrationKind::Default}));
    const std::vector<json> expected = {
        {{"ev", "vibrate"}, {"kind", "pulse20"}},
        {{"ev", "vibrate"}, {"kind", "pulse15"}},
        {{"ev", "vibrate"}, {"kind", "default"}},
    };
    EXPECT_EQ(trace.Events(), expected);
}

TEST(ScriptedVibrationService, WithoutAVibratorNoPulseIsGivenOrTraced) {
    test::TraceCapture trace;
    ScriptedVibrationService vibration(false);
    AskForEveryKind(vibration);
    EXPECT_FALSE(vibration.HasVibrator());
    EXPECT_TRUE(vibration.Given().empty());
    EXPECT_TRUE(trace.Events().empty());
}

TEST(DesktopVibrationService, HasNoVibrator) {
    test::TraceCapture trace;
    DesktopVibrationService vibration;
    AskForEveryKind(vibration);
    EXPECT_FALSE(vibration.HasVibrator());
    EXPECT_TRUE(trace.Events().empty());
}

}  // namespace
}  // namespace rv
