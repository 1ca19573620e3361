#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

class Obstacle;
class RotationScript;

// A trigger beside one obstacle: when the locomotive passes it, that obstacle freezes where it
// is and any near miss raised while passing it is shown.
class StopTrigger : public Component {
public:
    static constexpr const char* kLocomotiveVolumeTag = "EngineStopTrigger";

    Ref<Obstacle> obstacleScript;
    bool isRotating = false;
    Ref<RotationScript> RotatorScript;

    void OnTriggerEnter(Collider& other) override;

private:
    void StopObstacle();
};

}  // namespace rv
