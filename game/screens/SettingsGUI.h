#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

// The settings panel over the main menu; while it is up the play button does nothing.
class SettingsGUI : public Component {
public:
    static inline Ref<SettingsGUI> Instance;

    void Awake() override;

    void CloseSettings();
};

}  // namespace rv
