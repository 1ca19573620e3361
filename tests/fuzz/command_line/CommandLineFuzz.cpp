// Both front ends' command lines, one argument per NUL-separated piece of the input: parsing
// ends in options or a message, and whatever it accepts can go into the trace as JSON.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop/DesktopOptions.h"
#include "app/sim/SimOptions.h"

namespace {

std::vector<std::string> Arguments(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    return args;
}

// The trace holds every tap name and preset; JSON refuses text that is not UTF-8.
void MustGoIntoTheTrace(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(stderr, "an accepted argument cannot be traced: %s\n", e.what());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> args = Arguments(data, size);
    rv::SimOptions sim;
    if (!rv::SimOptions::Parse(args, sim)) {
        for (const auto& tap : sim.script.taps) MustGoIntoTheTrace(tap.handlerName);
        for (const auto& [key, value] : sim.presets) MustGoIntoTheTrace(key + value);
        if (sim.until) MustGoIntoTheTrace(sim.until->second);
    }
    rv::DesktopOptions desktop;
    if (!rv::DesktopOptions::Parse(args, desktop))
        for (const auto& tap : desktop.script.taps) MustGoIntoTheTrace(tap.handlerName);
    return 0;
}
