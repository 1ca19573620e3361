#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

class Image;

// The sound switch of the settings panel. The setting lives twice, stored and as the sound
// manager's master switch; this button keeps the two equal and draws its icon while sound is on.
class SoundSettingsButton : public Component {
public:
    Ref<Image> soundIcon;

    void Start() override;
    void Update() override;

    void OnSoundButtonClick();
};

}  // namespace rv
