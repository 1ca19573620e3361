#pragma once
#include "platform/VibrationService.h"

namespace rv {

// A desktop cannot vibrate; the haptic manager then behaves as if haptics were switched off.
class DesktopVibrationService : public VibrationService {
public:
    bool HasVibrator() const override { return false; }

protected:
    void Give(VibrationKind) override {}
};

}  // namespace rv
