/*
 * Steps a runtime by a number of equal frames, 1/60 second each by default.
 */
#pragma once
#include "engine/Runtime.h"
#include "tests/support/Frame.h"

namespace rv::test {

inline void StepFrames(Runtime& rt, int frames, double delta = kFrame) {
    for (int i = 0; i < frames; ++i) rt.Step(delta);
}

}  // namespace rv::test
