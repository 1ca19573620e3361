#pragma once
#include <vector>

#include "platform/AnalyticsService.h"
#include "platform/RecentEvents.h"

namespace rv {

// The analytics of the simulator and the tests: the newest events kept in memory, nothing written.
class ScriptedAnalyticsService : public AnalyticsService {
public:
    const std::vector<nlohmann::json>& Recorded() const { return recorded_.All(); }

protected:
    void Record(const nlohmann::json& event) override { recorded_.Add(event); }

private:
    RecentEvents recorded_;
};

}  // namespace rv
