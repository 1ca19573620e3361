/*
 * Gives a pulse only where there is a vibrator, and traces it under its kind's name before Give
 * runs.
 */
#include "platform/VibrationService.h"

#include "engine/Trace.h"

namespace rv {

const char* VibrationService::KindName(VibrationKind kind) {
    switch (kind) {
        case VibrationKind::Pulse20ms:
            return "pulse20";
        case VibrationKind::Pulse15ms:
            return "pulse15";
        case VibrationKind::Default:
            return "default";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

void VibrationService::Vibrate(VibrationKind kind) {
    if (!HasVibrator()) return;
    Trace::Emit("vibrate", "kind", KindName(kind));
    Give(kind);
}

}  // namespace rv
