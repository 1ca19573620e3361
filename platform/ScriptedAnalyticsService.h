#pragma once
#include <vector>

#include "platform/AnalyticsService.h"

namespace rv {

// The analytics of the simulator and the tests: events kept in memory, nothing written.
class ScriptedAnalyticsService : public AnalyticsService {
public:
    const std::vector<nlohmann::json>& Recorded() const { return recorded_; }

protected:
    void Record(const nlohmann::json& event) override { recorded_.push_back(event); }

private:
    std::vector<nlohmann::json> recorded_;
};

}  // namespace rv
