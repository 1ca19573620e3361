#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/ScriptedAdService.h"
#include "tests/game/screens/ScreenRig.h"
#include "tests/support/TraceCapture.h"

namespace rv::test {

struct ScriptedPlatform {
    ScriptedPlatform() { Platform::InstallScriptedForms(); }
    ~ScriptedPlatform() { Platform::InstallScriptedForms(); }
};

// The game's screens with the platform scripted, every frame followed by the platform's poll
// as the front ends do, and a trace stamped with game and real time.
class ScreenFlowTest : public ::testing::Test {
protected:
    ScriptedPlatform platform;
    Runtime rt;
    ScreenRig rig{rt};
    TraceCapture trace{rt};

    void Frame() {
        rt.Step(kFrame);
        Platform::Poll(kFrame);
    }
    void Seconds(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) Frame();
    }
    static ScriptedAdService::Options& Ads() { return static_cast<ScriptedAdService&>(Platform::Ads()).Script(); }
    bool Tap(const std::string& handler) { return rt.GetUi().TapButtonByName(handler); }
    static bool Shown(const Component* screen) { return screen->Object().ActiveSelf(); }

    // The stamps ("gt" or "rt") of the events with that "ev" and that "op" (or "name").
    std::vector<double> TimesOf(const std::string& ev, const std::string& what, const char* clock = "gt") const {
        std::vector<double> times;
        for (const auto& e : trace.Of(ev))
            if (e.value("op", e.value("name", "")) == what) times.push_back(e.value(clock, 0.0));
        return times;
    }
    int Count(const std::string& ev, const std::string& what) const { return int(TimesOf(ev, what).size()); }
};

}  // namespace rv::test
