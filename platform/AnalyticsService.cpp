/*
 * Turns each analytics call into a small JSON object whose "op" names its kind, and passes it
 * through Send. Send writes it to the trace and then to the form's Record, so both get the same
 * content.
 */
#include "platform/AnalyticsService.h"

#include "platform/PlatformTrace.h"

namespace rv {

void AnalyticsService::Initialise() { Send({{"op", "init"}}); }

void AnalyticsService::SendProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                            const std::string& progression2, const std::string& progression3,
                                            std::optional<int> score) {
    // "p" holds three strings even when some are empty, and a missing score is written as null,
    // which keeps it distinct from a score of 0.
    Send({{"op", "progression"},
          {"status", StatusName(status)},
          {"p", {progression1, progression2, progression3}},
          {"score", score ? nlohmann::json(*score) : nlohmann::json(nullptr)}});
}

void AnalyticsService::SendDesignEvent(const std::string& name) { Send({{"op", "design"}, {"name", name}}); }

const char* AnalyticsService::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

void AnalyticsService::Send(nlohmann::json event) {
    PlatformTrace::Emit("analytics", event);
    Record(event);
}

}  // namespace rv
