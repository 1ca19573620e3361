#pragma once
#include "platform/VibrationService.h"

namespace rv {

// The browser's vibration call (navigator.vibrate), where the browser has one: phones' browsers
// mostly do, desktop ones and some phones' do not, and there the game has no vibrator.
class WebVibrationService : public VibrationService {
public:
    bool HasVibrator() const override;

    // How long each kind of pulse lasts. The engine's plain call is the one the crash repeats
    // five times 0.03 s apart, so it lasts just that long.
    static int Milliseconds(VibrationKind kind);

protected:
    void Give(VibrationKind kind) override;
};

}  // namespace rv
