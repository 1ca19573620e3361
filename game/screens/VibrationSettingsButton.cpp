#include "game/screens/VibrationSettingsButton.h"

#include "engine/Image.h"
#include "game/feedback/SoundManager.h"
#include "game/progress/StorageManager.h"
#include "platform/Platform.h"

namespace rv {

namespace {
bool VibrationOn() { return StorageManager::Instance->vibration() == 1; }
}  // namespace

void VibrationSettingsButton::Update() {
    if (vibrationIcon) vibrationIcon->SetEnabled(VibrationOn());
}

void VibrationSettingsButton::OnVibrateButtonClick() {
    const bool turnOn = !VibrationOn();
    StorageManager::Instance->vibration(turnOn ? 1 : 0);
    Platform::Analytics().SendDesignEvent(turnOn ? "Haptic:On" : "Haptic:Off");
    SoundManager::Click();
}

}  // namespace rv
