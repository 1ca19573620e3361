#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rv {

// The social network's SDK: initialisation, app activations and app events. Like the real
// one it initialises asynchronously: the completion callback comes from the first Poll after
// Initialise, never inside it. Every call is recorded in the trace.
class SocialService {
public:
    using InitCallback = std::function<void()>;
    using HideGameCallback = std::function<void(bool isGameShown)>;

    static constexpr const char* kLocalFileName = "app-events.jsonl";

    virtual ~SocialService() = default;

    bool IsInitialised() const { return initialised_; }
    void Initialise(InitCallback onInitialised, HideGameCallback onHideGame);
    void ActivateApp();
    // Parameters are a JSON object of names to numbers or strings: {{"level", 7}}.
    void LogAppEvent(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object());

    // The platform covering (false) or uncovering (true) the game: a minimised window on the
    // desktop, a script in tests. Told to the hide-game callback at the next Poll.
    void ReportGameShown(bool isGameShown) { pendingGameShown_.push_back(isGameShown); }

    // Once per frame, after the frame's step.
    void Poll();

protected:
    // The desktop's stand-in always comes up; the scripted form can be told to fail.
    virtual bool InitialisationSucceeds() const { return true; }
    // Activations and app events as the trace shows them, without their "ev" field.
    virtual void Record(const nlohmann::json& event) = 0;

private:
    void CompleteInitialisation();

    bool initialised_ = false;
    bool initialising_ = false;
    InitCallback onInitialised_;
    HideGameCallback onHideGame_;
    std::vector<bool> pendingGameShown_;
};

}  // namespace rv
