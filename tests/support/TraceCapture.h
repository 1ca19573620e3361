#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/Trace.h"

namespace rv::test {

// Listens to the trace for the life of a test, so every platform call can be checked by the
// event the simulator would write.
class TraceCapture {
public:
    TraceCapture() {
        Trace::SetSink([this](nlohmann::json&& event) { events_.push_back(std::move(event)); });
    }
    // Stamps every event with the game time "gt" and the real time "rt" of the runtime, as the
    // simulator's trace does.
    explicit TraceCapture(const Runtime& runtime) {
        Trace::SetSink([this, &runtime](nlohmann::json&& event) {
            event["gt"] = runtime.Time().time;
            event["rt"] = runtime.Time().unscaledTime;
            events_.push_back(std::move(event));
        });
    }
    ~TraceCapture() { Trace::SetSink(nullptr); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<nlohmann::json>& Events() const { return events_; }
    std::vector<nlohmann::json> Of(const std::string& ev) const {
        std::vector<nlohmann::json> matching;
        for (const nlohmann::json& event : events_) {
            if (event.value("ev", "") == ev) matching.push_back(event);
        }
        return matching;
    }

private:
    std::vector<nlohmann::json> events_;
};

}  // namespace rv::test
