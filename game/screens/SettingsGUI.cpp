#include "game/screens/SettingsGUI.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/GUIManager.h"
#include "platform/Platform.h"

namespace rv {

namespace {

// The address goes into the link as it stands, so it must not be able to add to the link:
// one "@" between a name and a domain, and nothing that a URL or the mail client would read
// as more than part of an address.
bool IsPlainMailAddress(const std::string& address) {
    const auto at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= address.size() ||
        address.find('@', at + 1) != std::string::npos)
        return false;
    return std::all_of(address.begin(), address.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_' || c == '+' || c == '@';
    });
}

}  // namespace

void SettingsGUI::Awake() { RegisterInstance(); }

void SettingsGUI::CloseSettings() {
    SoundManager::Click();
    GUIManager::Instance->HideSettingsGUI();
}

void SettingsGUI::ClickEmail() {
    SoundManager::Click();
    if (!IsPlainMailAddress(feedbackAddress)) {
        Log::Warning("The feedback address \"" + feedbackAddress +
                     "\" is not a plain e-mail address; set feedbackAddress in content/game.json to one like "
                     "name@example.com");
        return;
    }
    // A device without a mail client simply does nothing; the panel stays as it is.
    Platform::Urls().OpenURL(FeedbackLink());
}

std::string SettingsGUI::FeedbackLink() const {
    return "mailto:" + feedbackAddress + "?subject=" + MyEscapeURL(feedbackSubject) + "&body=" + MyEscapeURL(kBody);
}

std::string SettingsGUI::MyEscapeURL(const std::string& url) {
    const std::string escaped = UrlService::EscapeURL(url);
    std::string spaced;
    spaced.reserve(escaped.size() + 8);
    for (char c : escaped) {
        if (c == '+')
            spaced += "%20";
        else
            spaced += c;
    }
    return spaced;
}

}  // namespace rv
