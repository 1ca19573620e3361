#pragma once
#include <filesystem>

#include "app/sim/SimOptions.h"

namespace rv {

// Runs the real game scene headless at a fixed 60 frames per second with scripted services.
class Simulator {
public:
    explicit Simulator(SimOptions options) : options_(std::move(options)) {}
    // The process exit code: 0 when it ran, 3 for a content error.
    int Run();

private:
    SimOptions options_;
};

}  // namespace rv
