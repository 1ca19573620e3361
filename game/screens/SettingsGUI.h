#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace rv {

// The settings panel over the main menu; while it is up the play button does nothing. Its
// feedback button opens the player's mail client with a prepared message.
class SettingsGUI : public Component, public SceneInstance<SettingsGUI, InstanceRule::FirstWins> {
public:
    static constexpr const char* kDefaultSubject = "Feedback for Railvex";
    static constexpr const char* kBody = "Feedback:";

    // Set by the scene from the game's settings (content/game.json).
    std::string feedbackAddress;
    std::string feedbackSubject = kDefaultSubject;

    void Awake() override;

    void CloseSettings();
    void ClickEmail();

    // The platform's query-string escaping with every "+" written "%20": a mailto link reads a
    // plus sign as itself, not as a space.
    static std::string MyEscapeURL(const std::string& url);
    // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
    std::string FeedbackLink() const;
};

}  // namespace rv
