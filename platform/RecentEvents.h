#pragma once
#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

namespace rv {

// The events a scripted service keeps for a test to look at: only the newest kKept, so that a
// process playing hundreds of runs (the soak) holds no more of them than one run does.
class RecentEvents {
public:
    static constexpr size_t kKept = 100;

    void Add(const nlohmann::json& event) {
        if (events_.size() == kKept) events_.erase(events_.begin());
        events_.push_back(event);
    }
    const std::vector<nlohmann::json>& All() const { return events_; }

private:
    std::vector<nlohmann::json> events_;
};

}  // namespace rv
