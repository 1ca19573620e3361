#include "platform/SocialService.h"

#include "engine/Log.h"
#include "platform/PlatformTrace.h"

namespace rv {

void SocialService::Initialise(InitCallback onInitialised, HideGameCallback onHideGame) {
    PlatformTrace::Emit("social", {{"op", "Init"}});
    if (initialised_ || initialising_) {
        // As the real SDK does: one initialisation per process, later calls change nothing.
        Log::Warning("Social SDK: Initialise was called again; the first call stands");
        return;
    }
    initialising_ = true;
    onInitialised_ = std::move(onInitialised);
    onHideGame_ = std::move(onHideGame);
}

void SocialService::ActivateApp() {
    nlohmann::json event = {{"op", "ActivateApp"}};
    PlatformTrace::Emit("social", event);
    Record(event);
}

void SocialService::LogAppEvent(const std::string& name, const nlohmann::json& parameters) {
    nlohmann::json event = {{"op", "LogAppEvent"}, {"name", name}, {"params", parameters}};
    PlatformTrace::Emit("social", event);
    Record(event);
}

void SocialService::Poll() {
    if (initialising_) CompleteInitialisation();
    std::vector<bool> pending;
    pending.swap(pendingGameShown_);
    for (bool isGameShown : pending) {
        if (onHideGame_) onHideGame_(isGameShown);
    }
}

void SocialService::CompleteInitialisation() {
    initialising_ = false;
    initialised_ = InitialisationSucceeds();
    // The callback is told either way; it asks IsInitialised to learn the outcome.
    if (onInitialised_) onInitialised_();
}

}  // namespace rv
