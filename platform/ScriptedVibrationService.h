#pragma once
#include <vector>

#include "platform/VibrationService.h"

namespace rv {

// The vibration of the simulator and the tests: a vibrator unless told otherwise, and every
// pulse given kept in order.
class ScriptedVibrationService : public VibrationService {
public:
    ScriptedVibrationService() = default;
    explicit ScriptedVibrationService(bool hasVibrator) : hasVibrator_(hasVibrator) {}

    bool HasVibrator() const override { return hasVibrator_; }
    const std::vector<VibrationKind>& Given() const { return given_; }

protected:
    void Give(VibrationKind kind) override { given_.push_back(kind); }

private:
    bool hasVibrator_ = true;
    std::vector<VibrationKind> given_;
};

}  // namespace rv
