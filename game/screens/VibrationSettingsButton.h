#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

class Image;

// The haptics switch of the settings panel. It keeps no state: the stored setting is the
// switch, and the icon follows it on every frame, whoever changed it.
class VibrationSettingsButton : public Component {
public:
    Ref<Image> vibrationIcon;

    void Update() override;

    void OnVibrateButtonClick();
};

}  // namespace rv
