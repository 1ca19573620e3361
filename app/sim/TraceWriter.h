#pragma once
#include <array>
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
    // The kinds of event ("ev") the trace carries; --until can wait only for one of these.
    static constexpr std::array<const char*, 18> kEventKinds = {
        "ad",   "analytics", "browse", "game",  "haptic",  "log", "prefs",     "scene", "screen",
        "soak", "social",    "sound",  "state", "summary", "tap", "timescale", "url",   "vibrate"};
    static bool IsEventKind(const std::string& ev);

    TraceWriter(Runtime& runtime, std::FILE* out) : runtime_(runtime), out_(out) {}

    void SetFrame(long frame) { frame_ = frame; }
    void StopAfter(std::pair<std::string, std::string> until) { until_ = std::move(until); }
    void Write(nlohmann::json&& event);
    // Writes the run's last line and closes the file; false when any line could not be written
    // (a full disk), which the run must not pass over in silence.
    bool Finish(const std::string& summaryLine);

    bool UntilReached() const { return untilReached_; }
    const std::string& Outcome() const { return outcome_; }
    bool WriteFailed() const { return writeFailed_; }

private:
    void Watch(const nlohmann::json& event);

    Runtime& runtime_;
    std::FILE* out_;
    long frame_ = 0;
    std::optional<std::pair<std::string, std::string>> until_;
    bool untilReached_ = false;
    std::string outcome_ = "menu";
    bool writeFailed_ = false;
};

}  // namespace rv
