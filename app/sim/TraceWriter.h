#pragma once
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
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
    static bool IsEventKind(std::string_view ev);

    TraceWriter(Runtime& runtime, std::FILE* out);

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
    using Serializer = nlohmann::detail::serializer<nlohmann::json>;
    // A field every line carries: the frame, the game time, the real time.
    struct Stamp {
        const char* name;
        nlohmann::json value;
    };
    // The text of a time as the serializer writes it, kept for the next line that stamps the
    // same time: the events of one frame all carry its times, and the game time is the real
    // time until the game slows down.
    struct TimeText {
        bool written = false;
        double value = 0;
        std::string text;
    };
    void Watch(const nlohmann::json& event);
    static bool HasPlainNames(const nlohmann::json& event);
    void SerializeStamped(const nlohmann::json& event, const std::array<Stamp, 3>& stamps);
    void AppendValue(const nlohmann::json& value);
    void AppendTime(double time);

    Runtime& runtime_;
    std::FILE* out_;
    // One line's text, its room kept from line to line, and the serializer that fills it: the
    // same text event.dump() gives, without a new string for every event.
    std::string line_;
    Serializer serializer_;
    std::array<TimeText, 2> timeTexts_;  // the last two times written, newest first
    long frame_ = 0;
    std::optional<std::pair<std::string, std::string>> until_;
    bool untilReached_ = false;
    std::string outcome_ = "menu";
    bool writeFailed_ = false;
};

}  // namespace rv
