#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace rv {

class Runtime;

// Writes the simulator's trace, one JSON object a line, stamping each event with the frame,
// the game time and the real time; and watches the events for the run's outcome and --until.
class TraceWriter {
public:
    TraceWriter(Runtime& runtime, std::FILE* out) : runtime_(runtime), out_(out) {}

    void SetFrame(long frame) { frame_ = frame; }
    void StopAfter(std::pair<std::string, std::string> until) { until_ = std::move(until); }
    void Write(nlohmann::json&& event);

    bool UntilReached() const { return untilReached_; }
    const std::string& Outcome() const { return outcome_; }

private:
    void Watch(const nlohmann::json& event);

    Runtime& runtime_;
    std::FILE* out_;
    long frame_ = 0;
    std::optional<std::pair<std::string, std::string>> until_;
    bool untilReached_ = false;
    std::string outcome_ = "menu";
};

}  // namespace rv
