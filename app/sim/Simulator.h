#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/SimOptions.h"

namespace rv {

// Runs the real game scene headless at a fixed 60 frames per second with scripted services.
class Simulator {
public:
    explicit Simulator(SimOptions options) : options_(std::move(options)) {}
    // The process exit code: 0 when it ran, 3 for a content error.
    int Run();
    // After a --bot run: what it played (taps, held frames, frames) and each level's figures.
    const nlohmann::json& BotReport() const { return botReport_; }
    // That play as the options that play it again: "--tap 30:NoThanks ... --hold 46-519,... --frames N".
    std::string BotScript() const;

private:
    SimOptions options_;
    nlohmann::json botReport_;
};

}  // namespace rv
