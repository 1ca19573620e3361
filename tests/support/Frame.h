#pragma once

namespace rv::test {

// One frame of a run stepped at 60 frames per second, as the simulator and scripted runs step.
inline constexpr double kFrame = 1.0 / 60;

}  // namespace rv::test
