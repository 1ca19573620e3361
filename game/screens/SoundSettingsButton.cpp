#include "game/screens/SoundSettingsButton.h"

#include "engine/Image.h"
#include "game/feedback/SoundManager.h"
#include "game/progress/StorageManager.h"
#include "platform/Platform.h"

namespace rv {

void SoundSettingsButton::Start() { SoundManager::audioEnabled = StorageManager::Instance->sound() == 1; }

void SoundSettingsButton::Update() {
    if (soundIcon) soundIcon->SetEnabled(SoundManager::audioEnabled);
}

void SoundSettingsButton::OnSoundButtonClick() {
    const bool turnOn = !SoundManager::audioEnabled;
    SoundManager::audioEnabled = turnOn;
    StorageManager::Instance->sound(turnOn ? 1 : 0);
    Platform::Analytics().SendDesignEvent(turnOn ? "Sound:On" : "Sound:Off");
    // Played either way; whether it is heard follows the master volume of the next frame.
    SoundManager::Click();
}

}  // namespace rv
