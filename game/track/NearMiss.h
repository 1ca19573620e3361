#pragma once
#include "engine/Component.h"

namespace rv {

// The train's near-miss volume: brushing an obstacle part raises a near miss that the level
// flow shows at the next halt or stop trigger.
class NearMiss : public Component {
public:
    static constexpr const char* kObstacleTag = "Obstacle";

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rv
