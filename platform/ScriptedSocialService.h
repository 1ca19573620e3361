#pragma once
#include <vector>

#include "platform/SocialService.h"

namespace rv {

// The social SDK of the simulator and the tests: whether initialisation succeeds is an
// option, and activations and app events are kept in memory.
class ScriptedSocialService : public SocialService {
public:
    struct Options {
        bool initialisationSucceeds = true;
    };

    ScriptedSocialService() = default;
    explicit ScriptedSocialService(Options options) : options_(options) {}

    const std::vector<nlohmann::json>& Recorded() const { return recorded_; }

protected:
    bool InitialisationSucceeds() const override { return options_.initialisationSucceeds; }
    void Record(const nlohmann::json& event) override { recorded_.push_back(event); }

private:
    Options options_;
    std::vector<nlohmann::json> recorded_;
};

}  // namespace rv
