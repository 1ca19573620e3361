/*
 * Turns a kind of pulse into a length in milliseconds for the browser's vibration call.
 */
#include "app/web/WebVibrationService.h"

#include <emscripten/emscripten.h>

EM_JS(bool, BrowserCanVibrate, (), { return typeof navigator.vibrate == 'function'; });
EM_JS(void, BrowserVibrate, (int milliseconds), { navigator.vibrate(milliseconds); });

namespace rv {

bool WebVibrationService::HasVibrator() const { return BrowserCanVibrate(); }

int WebVibrationService::Milliseconds(VibrationKind kind) {
    switch (kind) {
        case VibrationKind::Pulse20ms:
            return 20;
        case VibrationKind::Pulse15ms:
            return 15;
        case VibrationKind::Default:
            break;
    }
    // Default lands here, as would a value outside the cases above.
    return 30;
}

// Makes no check itself: without navigator.vibrate the script call throws, so HasVibrator must be
// true first.
void WebVibrationService::Give(VibrationKind kind) { BrowserVibrate(Milliseconds(kind)); }

}  // namespace rv
