#pragma once
#include <vector>

#include "platform/RecentEvents.h"
#include "platform/SocialService.h"

namespace rv {

// The social SDK of the simulator and the tests: whether initialisation succeeds is an
// option, and the newest activations and app events are kept in memory.
class ScriptedSocialService : public SocialService {
public:
    struct Options {
        bool initialisationSucceeds = true;
    };

    ScriptedSocialService() = default;
    explicit ScriptedSocialService(Options options) : options_(options) {}

    const std::vector<nlohmann::json>& Recorded() const { return recorded_.All(); }

protected:
    bool InitialisationSucceeds() const override { return options_.initialisationSucceeds; }
    void Record(const nlohmann::json& event) override { recorded_.Add(event); }

private:
    Options options_;
    RecentEvents recorded_;
};

}  // namespace rv
