#pragma once

namespace rv {

enum class VibrationKind { Pulse20ms, Pulse15ms, Default };

// The vibration plug-in (has-vibrator, the 20 ms and 15 ms pulses) together with the engine's
// plain vibration call. A pulse is recorded in the trace only when one is actually given:
// a device without a vibrator gives none, whatever is asked.
class VibrationService {
public:
    virtual ~VibrationService() = default;

    virtual bool HasVibrator() const = 0;
    void Pulse20ms() { Vibrate(VibrationKind::Pulse20ms); }
    void Pulse15ms() { Vibrate(VibrationKind::Pulse15ms); }
    void DefaultVibrate() { Vibrate(VibrationKind::Default); }

    static const char* KindName(VibrationKind kind);

protected:
    virtual void Give(VibrationKind kind) = 0;

private:
    void Vibrate(VibrationKind kind);
};

}  // namespace rv
