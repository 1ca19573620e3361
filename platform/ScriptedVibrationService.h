#pragma once
#include <vector>

#include "platform/VibrationService.h"

namespace rv {

// The vibration of the simulator and the tests: a vibrator unless told otherwise, and every
// pulse given kept in order.
class ScriptedVibrationService : public VibrationService {
public:
    explicit ScriptedVibrationService(bool hasVibrator = true) : hasVibrator_(hasVibrator) {
        given_.reserve(kPulsesReserved);  // a long run's pulses are kept without growing mid-run
    }

    bool HasVibrator() const override { return hasVibrator_; }
    const std::vector<VibrationKind>& Given() const { return given_; }

protected:
    void Give(VibrationKind kind) override { given_.push_back(kind); }

private:
    static constexpr size_t kPulsesReserved = 4096;
    bool hasVibrator_ = true;
    std::vector<VibrationKind> given_;
};

}  // namespace rv
