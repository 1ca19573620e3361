#include "game/screens/SettingsScreen.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "game/screens/SettingsGUI.h"
#include "game/screens/SoundSettingsButton.h"
#include "game/screens/UiKit.h"
#include "game/screens/VibrationSettingsButton.h"

namespace rv {

namespace {
constexpr glm::vec4 kSwitchOff{0.62f, 0.64f, 0.72f, 1};
constexpr glm::vec2 kSwitchSize{640, 150};

void SetIcon(SoundSettingsButton& sound, Image* icon) { sound.soundIcon = icon; }
void SetIcon(VibrationSettingsButton& vibration, Image* icon) { vibration.vibrationIcon = icon; }
}  // namespace

// A grey pill that the icon, drawn only while the setting is on, lights green under its label.
template <class Switch>
Switch* SettingsScreen::BuildSwitch(SceneObject& card, const char* handlerName, const char* label, float y,
                                    void (Switch::*onClick)()) {
    SceneObject* object = UiKit::Panel(handlerName, &card, {{0.5f, 1.0f}, {0, y}, kSwitchSize}, kSwitchOff);
    auto* component = object->AddComponent<Switch>();
    object->AddComponent<Button>()->Bind(handlerName, UiKit::Handler(component, onClick));
    SetIcon(*component, UiKit::Picture("Icon", object, {{0.5f, 0.5f}, {0, 0}, kSwitchSize}, "rounded", UiKit::kGreen));
    UiKit::Label("Label", object, {{0.5f, 0.5f}, {0, 4}, kSwitchSize}, label, 72);
    return component;
}

SettingsGUI* SettingsScreen::Build(SceneObject& canvas, const GameContent::Settings& settings) {
    SceneObject* screen = UiKit::Screen("SettingsGUI", canvas, false, UiKit::kShade);
    auto* gui = screen->AddComponent<SettingsGUI>();
    gui->feedbackAddress = settings.feedbackAddress;
    if (!settings.feedbackSubject.empty()) gui->feedbackSubject = settings.feedbackSubject;
    SceneObject* card = UiKit::Card(screen, "SETTINGS", UiKit::kBlue);
    BuildSwitch<SoundSettingsButton>(*card, "OnSoundButtonClick", "SOUND", -300,
                                     &SoundSettingsButton::OnSoundButtonClick);
    BuildSwitch<VibrationSettingsButton>(*card, "OnVibrateButtonClick", "HAPTICS", -480,
                                         &VibrationSettingsButton::OnVibrateButtonClick);
    UiKit::ButtonWithLabel("ClickEmail", card, {{0.5f, 0.0f}, {0, 340}, {640, 140}}, "FEEDBACK", UiKit::kOrange,
                           UiKit::Handler(gui, &SettingsGUI::ClickEmail), 64);
    UiKit::ButtonWithLabel("CloseSettings", card, {{0.5f, 0.0f}, {0, 160}, {480, 160}}, "CLOSE", UiKit::kBlue,
                           UiKit::Handler(gui, &SettingsGUI::CloseSettings), 64);
    return gui;
}

}  // namespace rv
