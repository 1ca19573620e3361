#pragma once
#include <cstdint>

namespace rv {

// The clocks of one runtime. Game time follows the time scale; unscaled time does not.
class TimeState {
public:
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;       // physics step length, in game time
    float maximumDeltaTime = 1.0f / 3;  // a long hitch counts as this much
    float deltaTime = 0;                // scaled; the physics step length inside FixedUpdate
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    uint64_t frameCount = 0;  // frames begun, the current one included
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

}  // namespace rv
