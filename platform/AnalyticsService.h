#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace rv {

enum class ProgressionStatus { Start, Complete, Fail };

// The analytics service: progression events of a run and design events of the settings.
// Every event is recorded in the trace; a form only decides where else it goes.
class AnalyticsService {
public:
    static constexpr const char* kLocalFileName = "analytics.jsonl";

    virtual ~AnalyticsService() = default;

    void Initialise();
    void SendProgressionEvent(ProgressionStatus status, const std::string& progression1,
                              const std::string& progression2, const std::string& progression3,
                              std::optional<int> score = std::nullopt);
    void SendDesignEvent(const std::string& name);

    static const char* StatusName(ProgressionStatus status);

protected:
    // The event as the trace shows it, without its "ev" field.
    virtual void Record(const nlohmann::json& event) = 0;

private:
    void Send(nlohmann::json event);
};

}  // namespace rv
