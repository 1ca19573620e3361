#pragma once
#include <string>
#include <vector>

#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {

// Runs what a native run ran on the node build of the simulator (make web-sim) and expects a
// byte-equal trace, real time included, since both builds step a fixed 1/60 s. Reports the
// first line where they part.
void ExpectTheNodeBuildTracesTheSame(const SimRun& native, const std::vector<std::string>& args,
                                     SimRun::Content content);

}  // namespace rv::e2e
