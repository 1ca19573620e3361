/*
 * Static access to the clocks of the current runtime, with setters that keep unusable values out.
 */
#include "engine/Time.h"

#include "engine/Runtime.h"
#include "engine/Trace.h"

namespace rv {

namespace {
// Looked up on each call, so the answers follow whichever runtime is current.
TimeState& Clocks() { return Runtime::Current().Time(); }
}  // namespace

float Time::DeltaTime() { return Clocks().deltaTime; }
float Time::UnscaledDeltaTime() { return Clocks().unscaledDeltaTime; }
double Time::Now() { return Clocks().time; }
double Time::UnscaledNow() { return Clocks().unscaledTime; }
float Time::TimeScale() { return Clocks().timeScale; }
float Time::FixedDeltaTime() { return Clocks().fixedDeltaTime; }
uint64_t Time::FrameCount() { return Clocks().frameCount; }
int Time::TargetFrameRate() { return Clocks().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Clocks().targetFrameRate = fps; }

void Time::SetTimeScale(float scale) {
    TimeState& clocks = Clocks();
    if (scale < 0) scale = 0;
    // Setting the same scale again leaves no trace event; since negatives are clamped first, -1
    // while paused at 0 counts as no change.
    if (clocks.timeScale == scale) return;
    clocks.timeScale = scale;
    if (Trace::Enabled()) Trace::Emit({{"ev", "timescale"}, {"value", scale}});
}

void Time::SetFixedDeltaTime(float seconds) {
    // Zero or a negative step is ignored and the earlier length stays.
    if (seconds > 0) Clocks().fixedDeltaTime = seconds;
}

}  // namespace rv
