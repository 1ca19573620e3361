#pragma once
#include <cstdint>

namespace rv {

// The clocks of the current runtime, as game code reads them.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Now();
    static double UnscaledNow();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace rv
